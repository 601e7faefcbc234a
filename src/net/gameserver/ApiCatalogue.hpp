#pragma once
// Registers the answer record of every game-server path the client sends.
namespace NetWork {

class ApiCatalogue {
public:
    // Idempotent; the client calls it at start-up.
    static void RegisterParsers();
};

}  // namespace NetWork
