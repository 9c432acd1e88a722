#pragma once

// What the win and a wrong try ask of the level's character (the object tagged "p").
class PlayerCharacter {
public:
    virtual ~PlayerCharacter() = default;
    virtual void setWinForGames() = 0;
    // A short "oops" after a try the puzzle judged wrong; nothing once the level is won.
    virtual void setWrongForGames() {}
};
