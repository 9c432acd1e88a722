/*
 * Maps a scene number to the hint shown for it, through one table that holds the texts word for
 * word, with line breaks inside some of them. The table and its strings are built once and are not
 * changed afterwards, so callers share them through a pointer instead of getting a copy.
 */
#include "game/screens/HintTexts.h"

#include <map>

// The static map is filled on the first call and lives until the program ends, so the returned
// pointer stays valid and must not be deleted. A key must appear only once, because a map built
// from such a list keeps a single entry per key.
const std::string* HintTexts::forScene(int32_t scene) {
    // Quoted as the player reads them; "Clup" and the missing full stop of scene 24 included.
    static const std::map<int32_t, std::string> texts = {
        {10, "Press the button POKE! to spill 3 bottles."},
        {11, "Remove 4 screws on the board."},
        {12, "This is a traffic light."},
        {13, "The clue is the duck's hair."},
        {14, "Touch the monster's eye."},
        {15, "Tap the bomb."},
        {16, "Drag the blue board into the numeric panel."},
        {17, "Turn on the lights 2-4-6-5-3-1."},
        {18, "Heart is red,\nDiamond is red,\nClup is black,\nSpade is black."},
        {19, "? = 641 x 2 - 1."},
        {20, "Red + Yellow = Orange\nRed + Blue = Purple\nBlue + Yellow = Green."},
        {21, "Number of edges of the shape."},
        {22, "Drag 2 frames on top of each other."},
        {23, "Codes is 1375."},
        {24, "Drag the red circle to the center of the white rectangle"},
        {25, "Rotate number 9."},
        {26, "Look at the movement of the eyes."},
        {27, "Flush hot water."},
        {28, "Flush the toilet."},
        {29, "Codes is 9977."},
        {30, "Touch the 4 corners of the paper in the order of the clues."},
        {31, "N = North\nE = East\nW = West\nS = South."},
        {32, "Remove the skirt on the sign."},
        {33, "It\u2019s New York."},
        {34, "It\u2019s Batman."},
        {35, "The clue is the color of the word PRESS."},
        {36, "Drag and drop the bombs into the water."},
        {44, "The color with the first letter is P-R-O."},
        {45, "Fidel Castro was born here."},
        {46, "Rotate the wheels."},
        {47, "Rotate 180 degrees."},
        {48, "It is 9:45 now."},
        {49, "The name of a sea with red water."},
        {50, "Number of candies."},
        {51, "Arrange the colors in alphabetical order."},
        {52, "Makes summation into multiplication."},
    };
    // find() leaves the table untouched when the number is unknown: scene 36 yields its text,
    // while 37 to 43 have no entry and yield nullptr.
    auto it = texts.find(scene);
    return it == texts.end() ? nullptr : &it->second;
}
