// Footprint: the size of formsrt.dll, and of each program less the picture files it
// carries as data.
#include "figures.h"
#include "measuring.h"

namespace bench {

namespace {

// Pairs a program's name, without ".exe", with the picture files it carries, which are read
// through driver::PicturePath rather than from the build folder.
struct Carried {
  const wchar_t* program;
  std::vector<const wchar_t*> pictures;
};

// Built once on first use and kept; the footprint rows follow this order.
const std::vector<Carried>& Programs() {
  static const std::vector<Carried> programs = {
      {L"Window", {L"cow.ico", L"landscape.bmp", L"octagon_room.bmp", L"underwater.bmp"}},
      {L"Blun", {L"cow.ico", L"cow_pasture.bmp"}},
      {L"Gondrel", {L"cow.ico", L"cow_pasture.bmp", L"udder.bmp"}},
  };
  return programs;
}

Row RuntimeRow() {
  Row row{"footprint", "formsrt.dll", "", "<= " + Kilobytes(kRuntimeSizeGoal), Verdict::NotMeasured};
  const auto bytes = FileBytes(BuiltFile(L"formsrt.dll"));
  // A missing runtime gives a row reading "not built", with its verdict left NotMeasured.
  if (!bytes) {
    row.measured = "not built";
    return row;
  }
  row.measured = Format("%s (%lld bytes)", Kilobytes(*bytes).c_str(), static_cast<long long>(*bytes));
  row.verdict = RuntimeSizeVerdict(*bytes);
  return row;
}

Row ProgramRow(const Carried& carried) {
  const std::string name = driver::Narrow(carried.program) + ".exe";
  Row row{"footprint", name + " less its pictures", "", "<= " + Kilobytes(kProgramOverheadGoal), Verdict::NotMeasured};
  const auto bytes = FileBytes(BuiltFile(std::wstring(carried.program) + L".exe"));
  if (!bytes) {
    row.measured = "not built";
    return row;
  }
  std::vector<int64_t> pictures;
  for (const wchar_t* picture : carried.pictures) {
    const auto pictureBytes = FileBytes(driver::PicturePath(picture));
    // One unreadable picture ends the row early, so the overhead is never computed and the verdict
    // stays NotMeasured.
    if (!pictureBytes) {
      row.measured = "cannot read " + driver::Narrow(picture);
      return row;
    }
    pictures.push_back(*pictureBytes);
  }
  // The figure in brackets is the program's size less this overhead, which is whatever
  // ProgramOverhead took away for the pictures.
  const int64_t overhead = ProgramOverhead(*bytes, pictures);
  row.measured = Format("%s (%lld bytes less %lld of pictures)", Kilobytes(overhead).c_str(),
                        static_cast<long long>(*bytes), static_cast<long long>(*bytes - overhead));
  row.verdict = ProgramOverheadVerdict(overhead);
  return row;
}

}  // namespace

// The options are not used; the runtime row always comes first, then one row for each program in
// list order.
std::vector<Row> MeasureFootprint(const Options&) {
  std::vector<Row> rows{RuntimeRow()};
  for (const Carried& carried : Programs()) rows.push_back(ProgramRow(carried));
  return rows;
}

}  // namespace bench
