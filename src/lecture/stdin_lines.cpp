/*
 * Turns standard input into signals: a detached thread blocks on each line, emits it without its
 * newline, then emits the end.
 */
#include "stdin_lines.h"

#include <iostream>
#include <string>
#include <thread>

namespace velarin {

StdinLines* StdinLines::create()
{
    return new StdinLines;
}

void StdinLines::start()
{
    std::thread([this] { run(); }).detach();
}

void StdinLines::run()
{
    std::string line;
    while (std::getline(std::cin, line))
        Q_EMIT lineRead(QByteArray::fromStdString(line));
    Q_EMIT ended();
}

} // namespace velarin
