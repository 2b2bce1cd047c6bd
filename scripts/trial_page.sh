#!/usr/bin/env bash
# Proves what docs/architecture.md says about adding a page: in a scratch copy of the
# sources, one class (src/app/trial_page.h/.cpp) and one row in app/page_table.h make a
# new tab. The copy is built (the program alone) and started on the offscreen platform;
# the trial page, when the window starts it, prints the caption of its tab and ends the
# program. Nothing else in the copy is touched: a page that needed more would not build
# or would not show.
#
#   scripts/trial_page.sh          about 5 minutes on 2 cores; the copy is removed after
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh"
scratch=$(mktemp -d /tmp/numora-trial-page-XXXXXX)
trap 'rm -rf "$scratch"' EXIT

# The sources as they stand in the working tree (tracked files only).
git -C "$root" ls-files -z | (cd "$root" && tar --null -T - -cf -) | tar -xf - -C "$scratch"

# The class.
cat >"$scratch/src/app/trial_page.h" <<'EOF'
#pragma once
#include "kit/page_widget.h"

namespace numora {

class TrialPage : public PageWidget {
  Q_OBJECT
 public:
  explicit TrialPage(PageHost& host, QWidget* parent = nullptr);
  void StartUp() override;
};

}  // namespace numora
EOF
cat >"$scratch/src/app/trial_page.cpp" <<'EOF'
#include "app/trial_page.h"

#include <QApplication>
#include <QTabWidget>
#include <QTimer>
#include <cstdio>

namespace numora {

TrialPage::TrialPage(PageHost& host, QWidget* parent) : PageWidget(host, "TrialPage", parent) {}

void TrialPage::StartUp() {
  for (QWidget* w = parentWidget(); w != nullptr; w = w->parentWidget()) {
    if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
      const int tab = tabs->indexOf(this);
      std::printf("trial page: tab %d of %d, caption \"%s\"\n", tab, tabs->count(),
                  tabs->tabText(tab).toUtf8().constData());
      break;
    }
  }
  std::fflush(stdout);
  QTimer::singleShot(0, qApp, &QApplication::quit);
}

}  // namespace numora
EOF

# The row: after the last page, with no menu items of its own.
python3 - "$scratch/src/app/page_table.h" <<'EOF'
import sys
path = sys.argv[1]
text = open(path, encoding="utf-8").read()
text = text.replace('#include "app/instructions_page.h"\n',
                    '#include "app/instructions_page.h"\n#include "app/trial_page.h"\n', 1)
last = text.index("};\n// clang-format on")
row = '    {kInstructionsPage + 1, "Prov", &MakePage<TrialPage>, {}, false, false, false, false, {}},\n'
open(path, "w", encoding="utf-8").write(text[:last] + row + text[last:])
EOF
echo "The copy differs from the sources in:"
diff -ru --exclude=trial_page.h --exclude=trial_page.cpp "$root/src" "$scratch/src" | grep '^[-+][^-+]' || true

log=$scratch/build.log
if ! { cmake -S "$scratch" -B "$scratch/build" -DCMAKE_BUILD_TYPE=Release -DNUMORA_TESTS=OFF &&
  cmake --build "$scratch/build" -j"$(nproc)" --target numora default_register; } >"$log" 2>&1; then
  tail -40 "$log" >&2
  echo "FAILED: the copy with the trial page does not build" >&2
  exit 1
fi
data=$scratch/data-dir
mkdir -p "$data/RPD" "$data/Export"
cp "$scratch/build/data/Valutor.dta" "$data/"
said=$(cd "$data" && QT_QPA_PLATFORM=offscreen timeout 120 "$scratch/build/src/numora" 2>/dev/null)
echo "$said"
expected='trial page: tab 7 of 8, caption "Prov"'
if [ "$said" != "$expected" ]; then
  echo "FAILED: expected: $expected" >&2
  exit 1
fi
echo "A page added with one class and one table row builds and shows as the eighth tab."
