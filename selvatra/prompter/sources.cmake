# The prompter: window, records, off-screen bitmaps, worker threads, scrolling and markers.
list(APPEND SELVATRA_WIN_SOURCES
  prompter/SpeedTable.cpp
  prompter/PromptState.cpp
  prompter/PromptFaults.cpp
  prompter/PromptBaseWnd.cpp
  prompter/PromptThreads.cpp
  prompter/PromptScripts.cpp
  prompter/PromptRereading.cpp
  prompter/PromptBitmaps.cpp
  prompter/PromptPaint.cpp
  prompter/FrameShrink.cpp
  prompter/PromptScroll.cpp
  prompter/PromptMarkers.cpp
  prompter/MarquillCmdWnd.cpp
)
