#pragma once
// "Kurs för en dag…" (Ctrl+D on the currency page): the bank's rate of any past day for
// one currency, and an amount converted at it both ways, for the invoice booked at the
// rate of its day. A panel over the currency page: a date (today proposed), a currency
// (the register's and every other the bank publishes) and an amount; Enter in the amount
// looks the rate up, Ctrl+C copies the amount in SEK, Esc closes (and ends a fetch under
// way).
//
// A day already in Kurser.txt is answered from it; any other is fetched from the bank
// through the RateFetcher seam, as F6 fetches, and kept in the file. A damaged file is
// said and left as it is until a fetch replaces it whole (its bytes kept aside first).
// The register is never touched.
#include <QFrame>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "currency/day_rate.h"
#include "currency/kept_rates.h"
#include "kit/page_host.h"

class QComboBox;
class QLabel;

namespace numora {

class EntryField;
class RateFetcher;
struct FetchResult;

class DayRatePanel : public QFrame {
  Q_OBJECT
 public:
  DayRatePanel(PageHost& host, QWidget* parent);
  ~DayRatePanel() override;  // a fetch under way is cancelled: its answer has nowhere to go

  // Shows the panel with today's date, `code` proposed (the page's currency), and focuses
  // the date.
  void Open(const std::string& code);
  // Ends a fetch under way and hides the panel, without a word.
  void Close();
  bool Fetching() const { return fetcher_ != nullptr; }

  std::function<void()> onClosed;  // Esc: the page takes the focus back

 private:
  void BuildFields();
  void FillCurrencies();
  bool FieldKey(QKeyEvent* event, QWidget* next);
  void LookUp();
  // Nothing while a field cannot be read; else the question, or why none is asked.
  std::optional<Result<DayRateQuestion>> ReadQuestion();
  void Fetched(const FetchResult& result);
  void Keep(const std::vector<FetchedRate>& rates);
  std::string WithKeptNote(const std::string& text) const;
  void ShowChoice(const DayRate& choice, const std::string& whence);
  void ShowFault(const std::string& message);
  void SetStatus(const std::string& text, bool warn);
  void ClearFigures();
  void CopySek();
  std::filesystem::path KeptFile() const;
  // Kurser.txt as read now; a damaged or unreadable file leaves `keptFault_` saying why.
  KeptRates ReadKept();

  PageHost& host_;
  EntryField* DagskursDatum_ = nullptr;
  QComboBox* DagskursValuta_ = nullptr;
  EntryField* DagskursBelopp_ = nullptr;
  EntryField* DagskursSek_ = nullptr;
  EntryField* DagskursValutaBelopp_ = nullptr;
  QLabel* lblDagskurs_ = nullptr;
  QLabel* lblDagskursDatum_ = nullptr;
  QLabel* lblDagskursSek_ = nullptr;
  QLabel* lblDagskursValutaBelopp_ = nullptr;
  QLabel* lblDagskursStatus_ = nullptr;

  DayRateQuestion question_;  // of the lookup on show or under way
  Real6 amount_;
  bool shown_ = false;  // figures of a lookup are on show
  enum class KeptState { Fine, Damaged, Unreadable };
  KeptState keptState_ = KeptState::Fine;  // Kurser.txt as last read
  std::string keptFault_;                  // why Kurser.txt was not read or written, when it was not
  std::string damagedBytes_;               // a damaged Kurser.txt as it was read, kept aside before it is replaced
  RateFetcher* fetcher_ = nullptr;         // the fetcher of the fetch under way
};

}  // namespace numora
