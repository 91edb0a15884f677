// Data files of the powder pattern written on request: the PPF file for the plotting program
// KORVA (its directory named by "PPF\ppf_path.cfg"), the 2TL line list and the 2TP profile
// file in ASCII\. Each is rewritten from the start.
#pragma once

#include "base/outcome.h"
#include "patterns/profile_buffer.h"
#include "patterns/spot_list.h"

#include <string>
#include <vector>

namespace lambro {

// The file base of the exports: the file-name part of the cell file name (after its last
// "\" or "/") up to and including its first "." ("CELL\QUARTZ.cel" gives "QUARTZ.").
std::string PowderExportBase(const std::string& cellFileName);

// The PPF directory: the first line of "PPF\ppf_path.cfg" without leading and trailing
// blanks; "PPF\" when that is empty or the file is missing; a "\" is added to a directory
// that ends in neither "\" nor "/".
std::string PpfDirectory();
// The file that names the PPF directory.
inline constexpr const char* PpfPathFile = "PPF\\ppf_path.cfg";
// PpfDirectory() + base + "ppf".
std::string PpfFilePath(const std::string& cellFileName);
// "ASCII\" + base + "2tl" and "ASCII\" + base + "2tp".
std::string TwoThetaLinePath(const std::string& cellFileName);
std::string TwoThetaProfilePath(const std::string& cellFileName);

// The lines of the PPF file: header, the 7200 profile points from 0.025 degrees, [phase1]
// with the lines inside the window, [nref] counting all lines, title and captions. A fit note
// (a measurement's fit) follows the comment on its line when it is not empty.
std::vector<std::string> PpfFileLines(const SpotListRecord& lines, const ProfileOptions& options,
                                      const LineProfile& profile, const std::string& cellFileName,
                                      const std::string& fitNote = "");
// The 2TL lines: per powder line, all of them in store order, 2 theta (8:3), intensity (5),
// three blanks and the indices.
std::vector<std::string> TwoThetaLineFileLines(const SpotListRecord& lines);
// The 2TP lines: 2 theta (7:3), a blank and the profile (12:3) for points 1 to 7200.
std::vector<std::string> TwoThetaProfileFileLines(const LineProfile& profile);

// WritePpfFile, Write2tlFile, Write2tpFile: write the file for the cell file name from the
// lines and the profile given; a failure names the file. Neither changes what it is given;
// the status box is the caller's ("writing *.PPF file ... ", "writing  ASCII\*.2TL  ... ",
// "writing  ASCII\*.2TP  ... ").
Outcome WritePpfFile(const SpotListRecord& lines, const ProfileOptions& options,
                     const LineProfile& profile, const std::string& cellFileName,
                     const std::string& fitNote = "");
Outcome Write2tlFile(const SpotListRecord& lines, const std::string& cellFileName);
Outcome Write2tpFile(const LineProfile& profile, const std::string& cellFileName);

} // namespace lambro
