/*
 * Follows the message line through its life by showing a text, running the app for a set time and
 * reading the colours. Show puts the text up at once and starts a routine that raises the alpha,
 * holds it, lowers it and then clears the colours and prevText. While prevText holds a text,
 * showing that text again has no effect. The routines run on game time and are not cancelled by a
 * newer message.
 */
#include "world/TestGame.hpp"

namespace {
using namespace test_game;

class Messages : public TestGame {
protected:
    Messages() { Begin(); }
    float BackdropAlpha() const { return messages->backgroundImage->color.a; }
};

TEST_F(Messages, AMessageFadesInHoldsAndFadesOutThenClearsTheLine) {
    MessageHandler::Show("Cannot build here", 0.6f, engine::Color::Red());
    EXPECT_EQ(Message(), "Cannot build here");
    app.RunFor(0.4f, kFrame);
    EXPECT_GE(MessageAlpha(), 1.0f);
    // The text's alpha rises above 1, up to 1.2, and the backdrop is kept at that share: a text
    // alpha of 0.6 gives 0.5.
    EXPECT_NEAR(BackdropAlpha(), MessageAlpha() / 1.2f, 1e-5f);
    EXPECT_EQ(messages->messageText->color.r, 1);
    EXPECT_EQ(messages->messageText->color.g, 0);
    // Now 0.9 s in, within the hold of 0.6 s; the next run ends at 1.5 s, after the fade.
    app.RunFor(0.5f, kFrame);
    EXPECT_GE(MessageAlpha(), 1.0f) << "still holding";
    app.RunFor(0.6f, kFrame);
    EXPECT_EQ(messages->messageText->color, engine::Color(1, 1, 1, 0));
    EXPECT_EQ(messages->backgroundImage->color, engine::Color::Clear());
    EXPECT_EQ(messages->prevText, "");
}

TEST_F(Messages, TheSameTextWhileUpIsShownOnceAndAgainAfterItFaded) {
    MessageHandler::Show("Not Enough Woods", 0.5f, engine::Color::Red());
    app.RunFor(0.2f, kFrame);
    float alpha = MessageAlpha();
    MessageHandler::Show("Not Enough Woods", 0.5f, engine::Color::Red());
    app.Step(kFrame);
    EXPECT_GT(MessageAlpha(), alpha) << "no second fade restarted from zero";

    app.RunFor(2, kFrame);
    ASSERT_EQ(messages->prevText, "");
    MessageHandler::Show("Not Enough Woods", 0.5f, engine::Color::Red());
    EXPECT_EQ(messages->prevText, "Not Enough Woods");
    app.RunFor(0.2f, kFrame);
    EXPECT_GT(MessageAlpha(), 0.3f);
}

TEST_F(Messages, AnOlderRoutineClearsTheLineWhenItEndsEvenUnderANewerMessage) {
    MessageHandler::Show("Cannot build here", 0.5f, engine::Color::Red());
    app.RunFor(0.2f, kFrame);
    // Asks for a hold of 5 s, yet 1.2 s later the line is cleared, because the first routine has
    // reached its end.
    MessageHandler::Show("Day 1 completed", 5, engine::Color::Green());
    EXPECT_EQ(Message(), "Day 1 completed") << "the line is replaced at once";
    app.RunFor(1.2f, kFrame);
    EXPECT_EQ(MessageAlpha(), 0);
    EXPECT_EQ(messages->prevText, "");
    EXPECT_EQ(Message(), "Day 1 completed") << "only the colours are cleared";
}

TEST_F(Messages, TheCallersAlphaHasNoEffect) {
    MessageHandler::Show("Reward collected", 1.5f, engine::Color(0, 1, 0, 0.1f));
    app.RunFor(0.4f, kFrame);
    EXPECT_GE(MessageAlpha(), 1.0f);
}

TEST_F(Messages, DuringAPauseTheMessageNeitherFadesNorDisappears) {
    MessageHandler::Show("Castle is destroyed", 1.5f, engine::Color::Red());
    app.RunFor(0.1f, kFrame);
    float alpha = MessageAlpha();
    game->PauseMenu();
    // Longer than the message's whole life. The alpha is compared exactly, since a stopped clock
    // adds nothing to it.
    app.RunFor(5, kFrame);
    EXPECT_EQ(MessageAlpha(), alpha);
    EXPECT_EQ(messages->prevText, "Castle is destroyed");
    game->Resume();
    app.RunFor(0.3f, kFrame);
    EXPECT_GE(MessageAlpha(), 1.0f);
}

}  // namespace
