#pragma once

// A service component on the "MainData" object (the games-service and ad
// wrappers). MainData initialises each one, in the order they were added,
// when the first scene starts.
class GameService {
public:
    virtual ~GameService() = default;
    virtual void Initialize() = 0;
};
