// A click on a row of a long list, as on the images page of a slideshow
// with 1,000, 10,000 and 100,000 pictures: the press selects that row
// alone (every other row's selection goes, each change told to the parent),
// moves the focus, and the list paints. Goals: at 100,000 rows a click
// answers in under 50 ms, and its cost is flat within 2 times from 1,000
// to 100,000 rows.
#include <benchmark/benchmark.h>

#include <platform/platform.h>
#include <platform/automation/automation.h>

#include <chrono>
#include <cstdio>
#include <map>

namespace {

// The parent counts what the list tells it, as a page would hear it.
int g_changes = 0;
LRESULT CALLBACK PageProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NOTIFY && reinterpret_cast<const NMHDR*>(lParam)->code == LVN_ITEMCHANGED) ++g_changes;
  return DefWindowProcW(window, message, wParam, lParam);
}

LPCWSTR PageClass() {
  static const LPCWSTR name = [] {
    WNDCLASSW wc{};
    wc.lpfnWndProc = PageProc;
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = u"QsBenchPage";
    RegisterClassW(&wc);
    return wc.lpszClassName;
  }();
  return name;
}

// The images page's list: report view, four columns, full-row selection,
// several rows selectable, `rows` pictures.
struct ImagesList {
  HWND top = nullptr;
  HWND list = nullptr;
  explicit ImagesList(int rows) {
    top = CreateWindowExW(0, PageClass(), u"page", WS_POPUP | WS_VISIBLE, 20, 20, 420, 260, nullptr, nullptr, nullptr,
                          nullptr);
    list = CreateWindowExW(0, WC_LISTVIEWW, u"",
                           WS_CHILD | WS_VISIBLE | WS_BORDER | LVS_REPORT | LVS_SHOWSELALWAYS | LVS_NOSORTHEADER, 10, 10,
                           300, 200, top, nullptr, nullptr, nullptr);
    CListCtrl ctrl;
    ctrl.Attach(list);
    ctrl.InsertColumn(0, u"Image", LVCFMT_LEFT, 140);
    ctrl.InsertColumn(1, u"Thumbnail", LVCFMT_LEFT, 140);
    ctrl.InsertColumn(2, u"Title", LVCFMT_LEFT, 0);
    ctrl.InsertColumn(3, u"Description", LVCFMT_LEFT, 0);
    ctrl.SetExtendedStyle(ctrl.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
    for (int i = 0; i < rows; ++i) {
      CString image, thumb, title;
      image.Format(u"C:\\Pictures\\holiday\\photo%06d.jpg", i);
      thumb.Format(u"C:\\Pictures\\holiday\\thumbs\\photo%06d.png", i);
      title.Format(u"Slide %d", i + 1);
      const int row = ctrl.InsertItem(i, image);
      ctrl.SetItemText(row, 1, thumb);
      ctrl.SetItemText(row, 2, title);
    }
    ctrl.Detach();
    qs::automation::PumpUntilIdle();
  }
  ~ImagesList() { DestroyWindow(top); }

  // The middle of a row shown, in the list's client coordinates.
  POINT Row(int shown) const {
    RECT r{LVIR_BOUNDS, 0, 0, 0};
    const int item = static_cast<int>(SendMessageW(list, LVM_GETTOPINDEX, 0, 0)) + shown;
    SendMessageW(list, LVM_GETITEMRECT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&r));
    return POINT{60, (r.top + r.bottom) / 2};
  }
};

std::map<int, double> g_perClick;  // milliseconds, by rows

void BM_ClickRow(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  ImagesList page(rows);
  // Far down the list, as a person scrolls to a picture first.
  SendMessageW(page.list, LVM_ENSUREVISIBLE, static_cast<WPARAM>(rows / 2), FALSE);
  qs::automation::PumpUntilIdle();
  const POINT rowsShown[2] = {page.Row(1), page.Row(3)};
  double seconds = 0;
  int clicks = 0;
  g_changes = 0;
  for (auto _ : state) {
    const POINT at = rowsShown[clicks % 2];
    // Far enough apart in time not to be a double click.
    qs::automation::Advance(1000);
    const auto start = std::chrono::steady_clock::now();
    qs::automation::Click(page.list, at);
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(took);
    seconds += took;
    ++clicks;
  }
  if (g_changes < clicks) state.SkipWithError("a click changed no row");
  const double perClick = seconds / clicks * 1e3;
  state.counters["ms_per_click"] = perClick;
  g_perClick[rows] = perClick;
}
BENCHMARK(BM_ClickRow)->Arg(1000)->Arg(10000)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(0.5);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (g_perClick.count(1000) && g_perClick.count(100000)) {
    std::printf("\na click on a row of the images list:\n");
    for (const auto& [rows, ms] : g_perClick) std::printf("  %6d rows: %.3f ms per click\n", rows, ms);
    std::printf("  at 100,000 rows: %.3f ms (goal: under 50)\n", g_perClick[100000]);
    std::printf("  per click at 100,000 / at 1,000: %.2f (goal: at most 2)\n", g_perClick[100000] / g_perClick[1000]);
  }
  return 0;
}
