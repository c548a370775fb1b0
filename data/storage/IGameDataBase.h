#pragma once

#include "data/common/ByteBuffer.h"

#include <stdexcept>

namespace bingo {

// One line of a record table: a record that reads and writes itself with a ByteBuffer.
class IGameDataBase {
public:
    // A line whose bytes hold no record (a time that is not a whole number).
    class LineError : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    virtual ~IGameDataBase() = default;

    // Reads one line at the buffer's position. Throws ByteBuffer::EndOfDataError when the data ends inside
    // the line, and LineError.
    virtual void ReadLine(ByteBuffer& buffer) = 0;
    // False when a value of the record has no byte form; the buffer then holds part of the line.
    [[nodiscard]] virtual bool WriteLine(ByteBuffer& buffer) const = 0;

protected:
    IGameDataBase() = default;
    IGameDataBase(const IGameDataBase&) = default;
    IGameDataBase& operator=(const IGameDataBase&) = default;
};

} // namespace bingo
