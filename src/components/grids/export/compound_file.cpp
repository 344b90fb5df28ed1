#include "components/grids/export/compound_file.h"

#include "components/grids/export/little_endian.h"

namespace {

constexpr int SectorSize = 512;
constexpr int EntriesPerSector = SectorSize / 4;
constexpr int DirectoryEntrySize = 128;
constexpr int NameSize = 64;
/// A shorter stream would have to live in a mini stream, which padding spares us.
constexpr int ShortestStream = 4096;
/// The header lists this many sectors of the allocation table; "index" sectors list the rest.
constexpr int TableSectorsInHeader = 109;

constexpr qint64 IndexSectorMark = 0xFFFFFFFC;
constexpr qint64 TableSectorMark = 0xFFFFFFFD;
constexpr qint64 EndOfChain = 0xFFFFFFFE;
constexpr qint64 Unused = 0xFFFFFFFF;

enum EntryType { EmptyEntry = 0, StreamEntry = 2, RootEntry = 5 };

int DivideUp(qsizetype amount, int unit)
{
    return int((amount + unit - 1) / unit);
}

/// How many there are of each kind. They lie in this order, with the one of the directory after the stream's.
struct Sectors
{
    int stream = 0;
    int table = 0;
    int index = 0;

    int Directory() const { return stream; }
    int FirstOfTable() const { return stream + 1; }
    int FirstOfIndex() const { return FirstOfTable() + table; }
    int Total() const { return FirstOfIndex() + index; }
    qint64 TableSector(int number) const { return number < table ? FirstOfTable() + number : Unused; }
    qint64 IndexSector(int number) const { return number < index ? FirstOfIndex() + number : EndOfChain; }
};

/// The table also accounts for its own sectors and for those of its index.
Sectors SectorsFor(qsizetype streamSize)
{
    Sectors sectors{.stream = DivideUp(streamSize, SectorSize)};
    while (sectors.table * EntriesPerSector < sectors.Total()) {
        ++sectors.table;
        sectors.index = DivideUp(std::max(0, sectors.table - TableSectorsInHeader), EntriesPerSector - 1);
    }
    return sectors;
}

void WriteHeader(LittleEndian& file, const Sectors& sectors)
{
    file.Raw(QByteArray::fromHex("D0CF11E0A1B11AE1")).Zeros(16);
    file.U16(0x3E).U16(3).U16(0xFFFE).U16(9).U16(6).Zeros(10); // Versions, byte order, sector sizes as powers of two.
    file.U32(sectors.table).U32(sectors.Directory()).U32(0).U32(ShortestStream);
    file.U32(EndOfChain).U32(0).U32(sectors.IndexSector(0)).U32(sectors.index);
    for (int number = 0; number < TableSectorsInHeader; ++number)
        file.U32(sectors.TableSector(number));
}

void WriteEntry(LittleEndian& file, EntryType type, const QString& name = {}, qsizetype size = 0)
{
    const bool used = type != EmptyEntry;
    file.Utf16(name).Zeros(NameSize - 2 * name.size()).U16(used ? 2 * int(name.size() + 1) : 0);
    file.U8(type).U8(used).U32(Unused).U32(Unused).U32(type == RootEntry ? 1 : Unused); // Colour, siblings, child.
    file.Zeros(36).U32(type == RootEntry ? EndOfChain : 0).U32(size).U32(0);
}

void WriteTable(LittleEndian& file, const Sectors& sectors)
{
    for (int sector = 0; sector < sectors.table * EntriesPerSector; ++sector) {
        if (sector < sectors.stream - 1)
            file.U32(sector + 1);
        else if (sector <= sectors.Directory())
            file.U32(EndOfChain);
        else if (sector < sectors.FirstOfIndex())
            file.U32(TableSectorMark);
        else
            file.U32(sector < sectors.Total() ? IndexSectorMark : Unused);
    }
}

void WriteIndex(LittleEndian& file, const Sectors& sectors)
{
    int listed = TableSectorsInHeader;
    for (int number = 0; number < sectors.index; ++number) {
        for (int entry = 0; entry < EntriesPerSector - 1; ++entry)
            file.U32(sectors.TableSector(listed++));
        file.U32(sectors.IndexSector(number + 1));
    }
}

} // namespace

QByteArray CompoundFile(const QString& streamName, QByteArray stream)
{
    const Sectors sectors = SectorsFor(std::max<qsizetype>(stream.size(), ShortestStream));
    stream.append(qsizetype(sectors.stream) * SectorSize - stream.size(), '\0');

    LittleEndian file;
    WriteHeader(file, sectors);
    file.Raw(stream);
    WriteEntry(file, RootEntry, "Root Entry");
    WriteEntry(file, StreamEntry, streamName, stream.size());
    for (int entry = 2; entry < SectorSize / DirectoryEntrySize; ++entry)
        WriteEntry(file, EmptyEntry);
    WriteTable(file, sectors);
    WriteIndex(file, sectors);
    return file.Bytes();
}
