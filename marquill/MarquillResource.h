// Resource and command ids of Marquill.
#pragma once
#define IDR_MAINFRAME 128
#define IDI_MARQUILL 127
// The main frame's Button bar and status bar: their window ids, and the View menu's commands
// that show and hide them.
#define IDW_BUTTON_BAR 0xE804
#define IDW_STATUS_BAR 0xE805

// The About box, the splash window and its bitmap.
#define IDD_ABOUTBOX 100
#define IDB_SPLASH 104
#define IDD_SPLASH 153
#define IDC_ABOUT_PICTURE 1000
#define IDC_SPLASH_PICTURE 1001

// The main frame's toolbars.
#define IDR_MAIN_TOOLBAR 127
#define IDR_PP_TOOLBAR 151
#define IDR_HEADERS_TOOLBAR 136

// The General Options dialog.
#define IDD_GENERAL_OPTIONS 159
#define IDC_GO_BLANK_LINES 1041
#define IDC_GO_MOUSE_MOTION 1042
#define IDC_GO_MONOCHROME 1043
#define IDC_GO_MIRROR 1044
#define IDC_GO_DEFAULT_SPEED 1045
#define IDC_GO_UPPER_CASE 1046
#define IDC_GO_REVERSED 1047
#define IDC_GO_OUTPUT_CAPTIONS 1048
#define IDC_GO_LTHY 1050
#define IDC_GO_CC_ON_SOT 1051
#define IDC_GO_CC_CAPS 1052
#define IDC_GO_FORE_COLOUR 1054
#define IDC_GO_BACK_COLOUR 1057
#define IDC_GO_CENTER 1058
#define IDC_GO_BULLETS 1059
#define IDC_GO_COUNT_DOWN 1038
#define IDC_GO_BREAK_TIME 1039
#define IDC_GO_AUTO_CONTINUE 1040
#define IDC_GO_RTOL 1062
#define IDC_GO_RIGHT_JUSTIFY 1063
#define IDC_GO_SINGLE 1064
#define IDC_GO_ONE_HALF 1065
#define IDC_GO_DOUBLE 1066
#define IDC_GO_DUAL_SCREENS 1067
#define IDC_GO_SCREENS_GROUP 1068
#define IDC_GO_PP_INSTRUCTIONS 1069
#define IDC_GO_PP_GROUP 1070
#define IDC_GO_STOPWATCH 1071
#define IDC_GO_LEFT 1072
#define IDC_GO_LEFT_SPIN 1073
#define IDC_GO_TOP 1074
#define IDC_GO_TOP_SPIN 1075
#define IDC_GO_HEIGHT 1076
#define IDC_GO_HEIGHT_SPIN 1077
#define IDC_GO_WIDTH 1078
#define IDC_GO_WIDTH_SPIN 1079
#define IDC_GO_DEFAULT_WINDOW 1080
#define IDC_GO_DEFINED_WINDOW 1081
#define IDC_GO_LEFT_LABEL 1082
#define IDC_GO_TOP_LABEL 1083
#define IDC_GO_WIDTH_LABEL 1084
#define IDC_GO_HEIGHT_LABEL 1085
#define IDC_GO_SHOW_ON 1087
#define IDC_GO_SHOW_ON_LABEL 1086
#define IDC_GO_POINTER_COLOUR 1089
#define IDC_GO_MARKER_TOP 1090
#define IDC_GO_MARKER_SECOND 1091
#define IDC_GO_MARKER_QUARTER 1092
#define IDC_GO_MARKER_CENTER 1093
#define IDC_GO_MARKER_NONE 1094
#define IDC_GO_STYLE_FULL 1095
#define IDC_GO_STYLE_SMALL 1096
#define IDC_GO_STYLE_NARROW 1097
#define IDC_GO_STYLE_ARROW 1098
#define IDC_GO_STYLE_GROUP 1099
#define IDC_GO_SW_TOP 1100
#define IDC_GO_SW_BOTTOM 1101
#define IDC_GO_SW_GROUP 1102
#define IDC_GO_SW_CONTINUOUS 1103
#define IDC_GO_SW_ABOVE 1104
#define IDC_GO_SW_BELOW 1105
#define IDC_GO_FG_25 1107
#define IDC_GO_FG_18 1108
#define IDC_GO_FG_12 1109
#define IDC_GO_FG_WIDTH_LABEL 1110
#define IDC_GO_FG_ACTIVE 1111
#define IDC_GO_FG_RIGHT 1112

// Application commands.
#define IDM_PROMPTER_FONT 32840
#define IDM_GENERAL_OPTIONS 32842
#define IDM_CC_SETUP 32979
#define IDM_LOOP 32982
#define IDM_RESET_PROMPTER_SPEEDS 32992
#define IDM_SHOW_CLOSE 32788
#define IDM_SHOW_SAVE 32790
#define IDM_SHOW_SAVE_AS 32792
#define IDM_SHOW_NEW 32794
#define IDM_SHOW_OPEN 32796

// The framework's standard commands the application handles.
#ifndef ID_APP_ABOUT
#define ID_APP_ABOUT 0xE140
#endif
#ifndef ID_HELP_INDEX
#define ID_HELP_INDEX 0xE142
#endif
#ifndef ID_HELP
#define ID_HELP 0xE146
#endif
#ifndef ID_DEFAULT_HELP
#define ID_DEFAULT_HELP 0xE147
#endif

// The script file format names (newline-separated parts).
#define IDS_FORMAT_WORD 32833
#define IDS_FORMAT_HTML 32834
#define IDS_FORMAT_RTF 32835
#define IDS_FORMAT_OWN 32836
#define IDS_FORMAT_TEXT 32837
#define IDS_FORMAT_UNICODE 32838
#define IDS_FORMAT_ALL 32839

// File error messages.
#define IDS_FILE_NOT_FOUND 32938
#define IDS_DISK_FULL 32939
#define IDS_SHARING_VIOLATION 32940
#define IDS_ACCESS_DENIED 32941
#define IDS_FILE_ERROR 32942

// Script windows: the script templates (with and without the slide-show commands), the
// main frame's menu, the context menu and the bookmark dialog.
#define IDR_SCRIPTTYPE_PP 125
#define IDR_SCRIPTTYPE 126
#define IDR_MAINFRAME_MENU 127
#define IDR_SCRIPT_CONTEXT 111
#define IDD_BOOKMARK 151
#define IDC_BOOKMARK_COMBO 1026
#define IDC_BOOKMARK_ADD 1027
#define IDC_BOOKMARK_DELETE 1028
#define IDC_BOOKMARK_GOTO 1029
#define IDS_STATUS_LINE 158
#define ID_INDICATOR_ERT 156
#define IDB_INFO_ICONS 20819

// Script view commands.
#define IDM_PROMPT_NOW 32841
#define IDM_SPELL_CHECK 32973
#define IDM_TEXT_COLOR 32970
#define IDM_BACK_COLOR 32971
#define IDM_BOLD 32978
#define IDM_ITALIC 32980
#define IDM_UNDERLINE 32983
#define IDM_BOOKMARK 32984
#define IDM_PP_LOAD 32986
#define IDM_PP_NEXT 32987
#define IDM_PP_START 32988
#define IDM_PP_CLOSE 32989
#define IDM_PROGRAM_SPEEDS 32990
#define IDM_PP_PREVIOUS 32991
#define IDM_COLOR_COMBO 32998
// The colour button's drop-down menu on the main toolbar.
#define IDR_COLOR_MENU 161
#define IDM_DEFAULT_BLACK 32999
#define IDM_TOGGLE_RULER 59398

// The pane texts of the main frame's rich-text status bar.
#define IDS_TX_STATUS_FORMAT 32831

// Shows: the rundown's commands, the Break Time dialog and the rundown's context menu.
#define IDM_NUMBER_SCRIPTS 32852
#define IDM_NEW_SHOW_SCRIPT 32783
#define IDM_ADD_SHOW_SCRIPT 32774
#define IDM_OPEN_SHOW_SCRIPT 32776
#define IDM_REMOVE_SHOW_SCRIPT 32778
#define IDM_ADD_BREAK 32850
#define IDM_COLUMN_INFORMATION 32845
#define IDM_CHANGE_FILE 32977
#define IDM_PROMPT_SELECTED_SCRIPT 32803
#define IDM_PROMPT_SHOW 32806
#define IDD_BREAK_TIME 1114
#define IDC_BREAK_TIME_EDIT 1030
#define IDR_RUNDOWN_CONTEXT 146
#define IDR_RUNDOWN_TOOLBAR 147
