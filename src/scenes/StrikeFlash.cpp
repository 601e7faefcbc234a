/*
 * Hangs one rounded sprite on the building's root, slightly smaller than the footprint, with an
 * animator that has a fading state and a transparent one. The building receives that animator as
 * hitFlash.
 */
#include "scenes/StrikeFlash.hpp"

#include "buildings/Building.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "scenes/BuildingLookTemplates.hpp"

using engine::Color;

void StrikeFlash::Add(engine::GameObject& root, Building& building, engine::Vec2 footprint) {
    auto& flash = engine::GameObject::Create("StrikeFlash", &root.transform());
    auto& look = flash.AddComponent<engine::SpriteRenderer>();
    look.shape = engine::Shape::RoundedRectangle;
    look.size = footprint * 0.95f;
    look.fill = Color::Hex(0xffd0c0);
    // Transparent from the start, so the fill stays unseen until a state colours it.
    look.color = Color::Clear();
    look.sortingLayer = BuildingLookTemplates::kOverlayLayer;
    auto& animator = flash.AddComponent<engine::Animator>();
    engine::AnimationTrack blink;
    blink.color = {{0, Color(1, 1, 1, 0.75f)}, {kSeconds, Color(1, 1, 1, 0)}};
    engine::AnimationTrack off;
    off.color = {{0, Color::Clear()}};
    // Flash fades from 0.75 alpha to 0 and names Clear as its successor.
    animator.AddState("Flash", {{{blink}, false}, "Clear", 1});
    animator.AddState("Clear", {{{off}, false}, "", 1});
    building.hitFlash = animator;
}
