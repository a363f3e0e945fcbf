/*
 * Tests TRememberedDataFiles, which maps a design path to the data file and separator last chosen
 * for it. It keeps designs most recent first, up to MaxDesigns. Store writes them into an ini
 * settings file and Load reads them back, leaving out entries the file cannot hold or that read
 * back damaged. The fixture writes through one IniFile and loads through a fresh one on the same
 * path, so only what was saved counts. Damaged-settings cases write raw lines under "[MergeData]"
 * and check what Load keeps.
 */
#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

#include "merge/RememberedData.h"
#include "platform/IniFile.h"
#include "support/CaseName.h"
#include "support/WrittenFile.h"

using merge::TRememberedData;
using merge::TRememberedDataFiles;
using merge::TSeparator;

namespace {

// An absolute design path told apart by `number`.
QString Design(int number) { return QStringLiteral("/home/ada/labels/design %1.QZ").arg(number); }

// A data file remembered with the semicolon separator, shared by most cases.
const TRememberedData Addresses{QStringLiteral("/home/ada/data/addresses.csv"), TSeparator::Semicolon};

// A settings file written with `remembered` and read back into a list of its own.
class RememberedDataTest : public ::testing::Test {
protected:
    TRememberedDataFiles WrittenAndReadBack(const TRememberedDataFiles& remembered)
    {
        // The ini object is built on the settings path inside the temporary folder.
        platform::IniFile ini(settings);
        remembered.Store(ini);
        EXPECT_TRUE(ini.Save());
        TRememberedDataFiles read;
        // A new IniFile on the same path reads only what Save put on disk.
        read.Load(platform::IniFile(settings));
        return read;
    }

    QTemporaryDir folder;
    // Members are initialised in declaration order, so folder exists before settings takes a path
    // inside it.
    const QString settings = folder.filePath(QStringLiteral("QZ.INI"));
};

} // namespace

TEST_F(RememberedDataTest, ADesignKeepsItsDataFileUntilNoMergeForgetsIt)
{
    TRememberedDataFiles remembered;
    remembered.Remember(Design(1), Addresses);
    remembered.Remember(Design(2), {QStringLiteral("/home/ada/data/stock.csv"), TSeparator::Tab});
    // A design with no path is passed too, and must not be kept.
    remembered.Remember(QString(), Addresses);

    TRememberedDataFiles read = WrittenAndReadBack(remembered);
    EXPECT_EQ(read.Designs(), QStringList({Design(2), Design(1)}))
        << "most recent first; the unnamed design is not kept";
    EXPECT_EQ(read.For(Design(1)), Addresses);
    EXPECT_EQ(read.For(Design(2))->Separator, TSeparator::Tab);
    EXPECT_FALSE(read.For(QString()).has_value());
    // Paths are compared with case, so a path differing only in case finds nothing.
    EXPECT_FALSE(read.For(QStringLiteral("/home/ada/labels/DESIGN 1.QZ")).has_value())
        << "paths differing in case are two designs";

    read.Forget(Design(1));
    // Forgetting must also reach the file once stored again.
    EXPECT_EQ(WrittenAndReadBack(read).Designs(), QStringList{Design(2)});
}

TEST_F(RememberedDataTest, TheTwentyFirstDesignPushesOutTheOneChosenLongestAgo)
{
    TRememberedDataFiles remembered;
    for (int number = 1; number <= TRememberedDataFiles::MaxDesigns; ++number)
        remembered.Remember(Design(number), Addresses);
    // Remembering design 1 again makes it the newest, leaving design 2 as the one chosen longest
    // ago.
    remembered.Remember(Design(1), Addresses); // chosen again: the newest now
    // One design beyond MaxDesigns pushes design 2 out.
    remembered.Remember(Design(21), Addresses);

    const TRememberedDataFiles read = WrittenAndReadBack(remembered);
    EXPECT_EQ(read.Designs().size(), TRememberedDataFiles::MaxDesigns);
    EXPECT_EQ(read.Designs().first(), Design(21));
    EXPECT_TRUE(read.For(Design(1)).has_value());
    EXPECT_FALSE(read.For(Design(2)).has_value()) << "the one chosen longest ago is gone";
}

// A design path with a line break would write a line of its own into the settings file, which
// the next start would read as a section or key of its own.
TEST_F(RememberedDataTest, APathTheSettingsFileCannotHoldIsNotRemembered)
{
    // The settings file already holds a Printer section, which the refused path below must not
    // change.
    WriteTestFile(folder, QStringLiteral("QZ.INI"), "[Printer]\nTopMarginNudge=2\n");
    TRememberedDataFiles remembered;
    // A design path with line breaks is refused.
    remembered.Remember(QStringLiteral("/tmp/x.QZ\n[Printer]\nTopMarginNudge=99\n"), Addresses);
    // A data path with a trailing blank is also refused, so only design 2 is written.
    remembered.Remember(Design(1), {QStringLiteral("/tmp/data.csv "), TSeparator::Comma});
    remembered.Remember(Design(2), Addresses);

    EXPECT_EQ(WrittenAndReadBack(remembered).Designs(), QStringList{Design(2)});
    // The Printer key still reads 2, so the injected lines reached nothing.
    EXPECT_EQ(platform::IniFile(settings).ReadInteger(QStringLiteral("Printer"), QStringLiteral("TopMarginNudge"), 0),
              2);
}

namespace {

struct DamagedCase {
    const char* name;
    QByteArray section; // the lines after "[MergeData]"
    QStringList designs;
    // The separator expected for the first design Load keeps.
    TSeparator firstSeparator;
};

// Lets gtest print a case by its name instead of its raw bytes.
void PrintTo(const DamagedCase& c, std::ostream* os) { *os << c.name; }

class DamagedSettings : public RememberedDataTest, public ::testing::WithParamInterface<DamagedCase> { };

// Writes `count` Design/DataFile pairs numbered from 1 with no separator lines, so each reads as
// Detect.
QByteArray ManyEntries(int count)
{
    QByteArray lines;
    for (int number = 1; number <= count; ++number)
        lines += "Design" + QByteArray::number(number) + "=/d/" + QByteArray::number(number) + ".QZ\nDataFile"
            + QByteArray::number(number) + "=/d/data.csv\n";
    return lines;
}

// Paths the expected lists compare against.
const QString A = QStringLiteral("/d/a.QZ");
const QString B = QStringLiteral("/d/b.QZ");

} // namespace

TEST_P(DamagedSettings, AreReadSafely)
{
    const DamagedCase& c = GetParam();
    WriteTestFile(folder, QStringLiteral("QZ.INI"), "[MergeData]\n" + c.section);
    TRememberedDataFiles read;
    read.Load(platform::IniFile(settings));
    EXPECT_EQ(read.Designs(), c.designs);
    // The list must not be empty before first() is used below.
    ASSERT_FALSE(read.Designs().isEmpty());
    EXPECT_EQ(read.For(read.Designs().first())->Separator, c.firstSeparator);
}

// In "ARepeatedDesignKeepsItsNewestEntry" entry 1 wins with Comma, so lower numbers count as
// newer. In "NoDataFileOrARelativeOneIsLeftOut" only entry 4 survives, reusing b.QZ. A gap before
// the first number is stepped over.
INSTANTIATE_TEST_SUITE_P(
    RememberedData, DamagedSettings,
    ::testing::Values(
        DamagedCase{"AnUnknownSeparatorIsDetected",
                    "Design1=/d/a.QZ\nDataFile1=/d/x.csv\nSeparator1=Pipe\n",
                    {A},
                    TSeparator::Detect},
        DamagedCase{
            "ASeparatorNameInAnyCase", "Design1=/d/a.QZ\nDataFile1=/d/x.csv\nSeparator1=tab\n", {A}, TSeparator::Tab},
        DamagedCase{"NoDataFileOrARelativeOneIsLeftOut",
                    "Design1=/d/a.QZ\nDesign2=/d/b.QZ\nDataFile2=x.csv\nDesign3=/d/c.QZ\nDataFile3=\n"
                    "Design4=/d/b.QZ\nDataFile4=/d/x.csv\n",
                    {B},
                    TSeparator::Detect},
        DamagedCase{"ARelativeOrControlCharacterDesignIsLeftOut",
                    "Design1=a.QZ\nDataFile1=/d/x.csv\nDesign2=/d/\x01.QZ\nDataFile2=/d/x.csv\n"
                    "Design3=/d/a.QZ\nDataFile3=/d/x.csv\n",
                    {A},
                    TSeparator::Detect},
        DamagedCase{"ARepeatedDesignKeepsItsNewestEntry",
                    "Design1=/d/a.QZ\nDataFile1=/d/x.csv\nSeparator1=Comma\n"
                    "Design2=/d/a.QZ\nDataFile2=/d/y.csv\nSeparator2=Tab\n",
                    {A},
                    TSeparator::Comma},
        DamagedCase{"AHugeValueIsLeftOut",
                    "Design1=/d/a.QZ\nDataFile1=/" + QByteArray(1 << 20, 'x')
                        + "\nDesign2=/d/b.QZ\nDataFile2=/d/x.csv\n",
                    {B},
                    TSeparator::Detect},
        DamagedCase{"OnlyTheFirstTwentyOfAHugeListAreRead", ManyEntries(10000),
                    [] {
                        // The expected list is /d/1.QZ up to /d/MaxDesigns.QZ, in file order.
                        QStringList designs;
                        for (int number = 1; number <= TRememberedDataFiles::MaxDesigns; ++number)
                            designs.append(QStringLiteral("/d/%1.QZ").arg(number));
                        return designs;
                    }(),
                    TSeparator::Detect},
        DamagedCase{"AGapInTheNumbersIsStepped", "Design3=/d/b.QZ\nDataFile3=/d/x.csv\n", {B}, TSeparator::Detect}),
    NamedBy<&DamagedCase::name>());
