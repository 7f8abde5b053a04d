#pragma once

#include <string>

// ActionScript 3's PrintJob as the book's movies get it: a class of the same
// name in CAbcPrintJobNames::PACKAGE, extending flash.events.EventDispatcher,
// whose start(), addPage(sprite) and send() reach the page as the methods of
// ActionScript 2's (CPrintJobBlock): an FSCommand whose command is
// CPrintJobBlock::COMMAND, a blank and "start", ADD_SPRITE (the sprite's
// name as the argument, empty for the movie's root) or "send", then the
// answer of the page's CPrintJobBlock::ANSWER. Once start() is accepted,
// paperWidth, paperHeight, pageWidth, pageHeight (in points) and orientation
// are what the page's PAPER answers; static isSupported is true.
class CPrintJobClass {
public:
    static constexpr const char* ADD_SPRITE = "addSprite";
    static constexpr const char* PAPER = "__quirePrintJobPaper";

    // The ABC of the class, for a DoABC tag.
    static std::string Abc();
};
