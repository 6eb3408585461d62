// Command ids of the rich-text view's own commands (the menus of a program that uses it
// give them their texts; res/TXView.rc their prompts).
#pragma once

#define ID_TX_VIEW_NORMAL 32773
#define ID_TX_VIEW_PAGELAYOUT 32775
#define ID_TX_VIEW_CENTEREDLAYOUT 32958
#define ID_TX_ZOOM_25 32777
#define ID_TX_ZOOM_50 32779
#define ID_TX_ZOOM_75 32780
#define ID_TX_ZOOM_100 32781
#define ID_TX_ZOOM_150 32782
#define ID_TX_ZOOM_200 32784
#define ID_TX_ZOOM_300 32785
#define ID_TX_ZOOM_WIDTH 32786
#define ID_TX_ZOOM_PAGE 32787
#define ID_TX_INSERT_IMAGE_FIXED 32791
#define ID_TX_INSERT_IMAGE_CHAR 32793
#define ID_TX_INSERT_OBJECT_FIXED 32795
#define ID_TX_INSERT_OBJECT_CHAR 32797
#define ID_TX_INSERT_PAGEBREAK 32798
#define ID_TX_FORMAT_CHAR 32799
#define ID_TX_FORMAT_PARAGRAPH 32800
#define ID_TX_TABLE_INSERT 32801
#define ID_TX_TABLE_ATTR 32802
#define ID_TX_TABLE_DELROWS 32804
#define ID_TX_TABLE_GRIDLINES 32805
#define ID_TX_INSERT_HYPERLINK 32963
#define ID_TX_INSERT_TARGET 32964

// The button bar's command ids (the style buttons' commands go to the active view).
#define ID_TX_FONTFACE 32807
#define ID_TX_FONTSIZE 32809
#define ID_TX_BOLD 32811
#define ID_TX_ITALIC 32813
#define ID_TX_UNDERLINE 32815
#define ID_TX_ALIGN_LEFT 32817
#define ID_TX_ALIGN_CENTER 32819
#define ID_TX_ALIGN_RIGHT 32821
#define ID_TX_ALIGN_JUSTIFY 32823

// The button bar's pictures (res/TXButtonBar.rc, which a program that shows the bar
// includes in its resources).
#define IDB_TX_BUTTONBAR 30800

// The Paste Special dialog (res/TXView.rc) and its list of the clipboard's kinds.
#define IDD_TX_PASTE_SPECIAL 30801
#define IDC_TX_PASTE_KINDS 1001
