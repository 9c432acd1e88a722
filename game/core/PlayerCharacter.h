#pragma once

// What the win asks of the level's character (the object tagged "p").
class PlayerCharacter {
public:
    virtual ~PlayerCharacter() = default;
    virtual void setWinForGames() = 0;
};
