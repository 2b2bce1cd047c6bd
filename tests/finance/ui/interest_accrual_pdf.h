#pragma once
// Reading a printed PDF back through poppler: the words of each text line (runs of spaces
// are not kept by pdftotext, so lines are compared word by word) and the word boxes, in
// points, to see which column a word stands in.
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <filesystem>
#include <vector>

#include "support/scripted_report.h"

namespace numora::testing {

// Every non-empty line of `pdftotext -layout`, its words joined by single spaces.
inline QStringList PdfTextLines(const std::filesystem::path& pdf) {
  const QString text = QString::fromStdString(CommandOutput("pdftotext -layout '" + pdf.string() + "' -"));
  QStringList lines;
  for (const QString& line : text.split(QLatin1Char('\n'))) {
    const QString words = line.simplified();
    if (!words.isEmpty()) lines.push_back(words);
  }
  return lines;
}

inline bool HasLine(const QStringList& lines, const QString& words) { return lines.contains(words); }

struct PdfWord {
  QString text;
  double xMin, yMin, xMax, yMax;
};

inline std::vector<PdfWord> PdfWords(const std::filesystem::path& pdf) {
  const QString html = QString::fromStdString(CommandOutput("pdftotext -bbox '" + pdf.string() + "' -"));
  static const QRegularExpression word(
      QStringLiteral(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
  std::vector<PdfWord> words;
  for (auto it = word.globalMatch(html); it.hasNext();) {
    const auto m = it.next();
    words.push_back({m.captured(5), m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                     m.captured(4).toDouble()});
  }
  return words;
}

// The boxes of every word with this text, top to bottom.
inline std::vector<PdfWord> WordsNamed(const std::vector<PdfWord>& words, const QString& text) {
  std::vector<PdfWord> found;
  for (const PdfWord& w : words)
    if (w.text == text) found.push_back(w);
  return found;
}

}  // namespace numora::testing
