#pragma once

#include <string>

// ActionScript 2's PrintJob, which the player has without printing (start()
// answers undefined): the book's scheme gives a movie of version 7 or later
// these actions before its first frame's, which replace start, addPage and
// send with methods that reach the page as FSCommands (COMMAND, a blank and
// "start", "addPage" with the page's target as the argument, or "send") and
// then return what the page answers through ANSWER, a function of the page
// called through ExternalInterface.
class CPrintJobBlock {
public:
    static constexpr const char* COMMAND = "__quire_printjob";
    static constexpr const char* ANSWER = "__quirePrintJobAnswer";

    // The body of the DoAction tag.
    static std::string Actions();
};
