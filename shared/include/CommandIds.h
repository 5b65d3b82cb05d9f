// Command ids: one numbering shared by menus, accelerators, dialog bars, command maps
// and the prompt strings of the resource library (string id = command id).
//
// Plain macros, so that resource scripts and C++ read the same single list.
// Ranges are inclusive.
#pragma once

// File (8000s).
#define kCmdFileNew 8000
#define kCmdFileOpen 8001
#define kCmdFileClose 8002
#define kCmdFileSaveAs 8003
#define kCmdFileRevert 8004
#define kCmdFileSend 8007
#define kCmdFileExit 8008
#define kCmdFileSave 8009
#define kCmdFilePrint 8010
#define kCmdFilePrintFromBar 8011
#define kCmdFilePrinterAlignment 8012
#define kCmdFileExportHtml 8052
#define kCmdFileCloseAll 8055

// Edit (8100s).
#define kCmdEditUndo 8100
#define kCmdEditRedo 8101
#define kCmdEditCut 8102
#define kCmdEditCopy 8103
#define kCmdEditPaste 8104
#define kCmdEditClear 8105
#define kCmdEditSelectAll 8106
#define kCmdEditDuplicate 8107
#define kCmdEditObject 8108
#define kCmdEditDeleteSelection 8109
#define kCmdEditPasteOnPage 8110
// Sent by the label navigator after a copy or a paste, and after a paste's background colour.
#define kCmdEditAfterCopyOrPaste 8111
#define kCmdEditAfterPasteBackground 8112

// Panel and calendar (8150s).
#define kCmdEditBannerLength 8150
#define kCmdEditCalendarDate 8151
#define kCmdEditCalendarGridStyle 8153

// View (8200s).
#define kCmdViewZoomIn 8200
#define kCmdViewZoomOut 8201
#define kCmdViewFitPageToWindow 8202
#define kCmdViewFitObjectsToWindow 8203
#define kCmdViewZoom25 8250
#define kCmdViewZoom50 8251
#define kCmdViewZoomActualSize 8252
#define kCmdViewZoom150 8253
#define kCmdViewZoom200 8254
#define kCmdViewZoom400 8255
#define kCmdViewZoomStatus 8295

// Pages.
#define kCmdPageFront 8274
#define kCmdPageBack 8275
#define kCmdPageInside 8276
#define kCmdPage4 8277
#define kCmdPage5 8278
#define kCmdPage6 8279
#define kCmdPageFirst kCmdPageFront
#define kCmdPageLast kCmdPage6
// The picture status bar's page buttons: front, back, inside.
#define kCmdPageButtonFirst kCmdPageFront
#define kCmdPageButtonLast kCmdPageInside

// Insert (8300s).
#define kCmdSelectImageSource 8300
#define kCmdAcquireImage 8302
#define kCmdInsertCustom 8304
#define kCmdInsertComponentFirst 8350
#define kCmdInsertHeadline 8351
#define kCmdInsertTextBlock 8352
#define kCmdInsertReturnAddress 8369
#define kCmdInsertComponentLast 8369
#define kCmdInsertSquareGraphic 8371
#define kCmdInsertRowGraphic 8372
#define kCmdInsertColumnGraphic 8373
#define kCmdInsertPhotoGraphic 8374
#define kCmdInsertBackdrop 8376
#define kCmdDeleteBackdrop 8378
#define kCmdBackdropColor 8380
#define kCmdInsertBorder 8382
#define kCmdInsertLine 8384
#define kCmdImportImage 8386
#define kCmdImportArt 8388
#define kCmdInsertPhotoFrame 8390
#define kCmdInsertFineArt 8395

// Arrange (8400s).
#define kCmdBehindObjectColor 8401
#define kCmdAlign 8404
#define kCmdBringForward 8409
#define kCmdBringToFront 8410
#define kCmdSendBackward 8411
#define kCmdSendToBack 8412
#define kCmdLock 8427
#define kCmdRotateRight 8433
#define kCmdRotateLeft 8434
#define kCmdCenterOnPage 8435
#define kCmdFitToPage 8436
#define kCmdScaleToPanel 8437
#define kCmdGroup 8438

// Effects (8450s).
#define kCmdImageEffects 8450
#define kCmdApplyFrame 8452
#define kCmdDropShadow 8454
#define kCmdRadiantGlow 8456
#define kCmdSpecialEffect 8458
#define kCmdCropImage 8460
#define kCmdAdjustImageColor 8462
#define kCmdAdjustBrightnessFocus 8464
#define kCmdFixImageFlaw 8466
#define kCmdArtisticEffect 8468

// Merge fields of the Insert menu.
#define kCmdInsertMergeField 8551

// Text tools and online.
#define kCmdThesaurus 8653
#define kCmdOnlineConnection 8654
#define kCmdSelectInternetBrowser 8660

// Picture sources of the bars.
#define kCmdInsertArt 8700
#define kCmdImportPhoto 8701
#define kCmdPictureSource3 8702
#define kCmdPictureSource4 8703

// Help.
#define kCmdAbout 8853
#define kCmdUserManual 8854
#define kCmdWebSite 8855

// Development commands of the Debug menu.
#define kCmdDebugGroupFirst 8900
#define kCmdDebugGroupLast 8901
#define kCmdDebugFailureFirst 8902
#define kCmdDebugFailureLast 8913
#define kCmdDebugFailureExtra 8917
#define kCmdDebug8914 8914
#define kCmdDebugScriptRecord 8915
#define kCmdDebugScriptPlayBack 8916
#define kCmdDebugOldBehavior8920 8920
#define kCmdDebugAlignToPanelFirst 8921
#define kCmdDebugAlignToPanelLast 8924
#define kCmdTestPrinter 8950
#define kCmdDebugCreateStickerFile 8951
#define kCmdDebug8952 8952
#define kCmdDebugPrintDialogTest 8953
#define kCmdDebugUseOldPathToProject 8956
#define kCmdDebugUseOldHeadlineDialog 8957
#define kCmdDebugOldBehavior8958 8958
#define kCmdDebugPlaceholderFirst 8959
#define kCmdDebugPlaceholderLast 8965
#define kCmdInsertDefaultBorder 8966
#define kCmdDebugUseOldUI 8967
#define kCmdDebugOldBehavior8968 8968
#define kCmdDebugDumpProjectTable 8969
#define kCmdDebugKeywordSearchMode1 8970
#define kCmdDebugKeywordSearchMode2 8971
#define kCmdSpecialEdge 8972
#define kCmdClearSpecialEdge 8973
#define kCmdDebugPaperTypeFirst 40132
#define kCmdDebugPaperTypeLast 40137
#define kCmdDebugProjectTypeFirst 40138
#define kCmdDebugProjectTypeLast 40282
#define kCmdOnlineGraphics 40286
#define kCmdHeadlineDialog 40288
#define kCmdBannerVisible 40289
#define kCmdBatchProcessTemplates 40290

// Tint of the bars' flyout menu: 8990 (10%) to 8999 (100%).
#define kCmdBarTintFirst 8990
#define kCmdBarTintLast 8999

// New project without the picker: one command per row of the project table.
#define kCmdNewProjectFirst 9001
#define kCmdNewNotepads 9012
#define kCmdNewWideBanner 9089
#define kCmdNewTallBanner 9090
#define kCmdNewTrifoldBrochure 9091
#define kCmdNewProjectLast 9099

// Tint and colour (11000s).
#define kCmdTint10 11001
#define kCmdTint20 11002
#define kCmdTint30 11003
#define kCmdTint40 11004
#define kCmdTint50 11005
#define kCmdTint60 11006
#define kCmdTint70 11007
#define kCmdTint80 11008
#define kCmdTint90 11009
#define kCmdTint100 11010
#define kCmdTintFirst kCmdTint10
#define kCmdTintLast kCmdTint100
#define kCmdPageColor 11013
#define kCmdObjectColor 11014
#define kCmdColor11015 11015
#define kCmdFixedColorFirst 11019
#define kCmdFixedColorLast 11029

// Text (11050s).
#define kCmdTextFont 11050
#define kCmdTextFontSize 11051
#define kCmdTextBold 11052
#define kCmdTextItalic 11053
#define kCmdTextUnderline 11054
#define kCmdTextAlignLeft 11056
#define kCmdTextAlignCenter 11057
#define kCmdTextAlignRight 11058
#define kCmdTextJustify 11059
#define kCmdTextBullets 11060
#define kCmdTextDropCap 11061
#define kCmdTextWordWrap 11062
#define kCmdTextShapeMenu 11063
#define kCmdTextTopPlacement 11064
#define kCmdTextCenterPlacement 11065
#define kCmdTextBottomPlacement 11066
#define kCmdTextFullPlacement 11067
#define kCmdTextBlockShape 11068
#define kCmdTextAvoidance 11069
#define kCmdTextInsertMergeField 11070
// The block shapes' sub-menu, then the thirteen shapes from none (11074) to the triangle (11086).
#define kCmdTextBlockShapes 11073
#define kCmdTextShapeNone 11074
#define kCmdTextShapeLast 11086
#define kCmdTextLineSpacingSingle 11087
#define kCmdTextLineSpacingMedium 11088
#define kCmdTextLineSpacingDouble 11089
#define kCmdTextLineSpacingCustom 11090
#define kCmdTextWordBalloons 11091

// Crop shapes of the image editor's menu: each command is its shape's resource id.
#define kCmdCropShapeFirst 14115
#define kCmdCropShapeCircle 14115
#define kCmdCropShapeSquare 14116
#define kCmdCropShapeHeart 14117
#define kCmdCropShapeArch 14118
#define kCmdCropShapeNotched 14119
#define kCmdCropShapeTilted 14120
#define kCmdCropShapeRounded 14121
#define kCmdCropShapeStar 14122
#define kCmdCropShapeTriangle 14123
#define kCmdCropShapeLast 14123

// Controls of the dialog bars (16000s).
#define kCmdBarZoomButton 16056
#define kCmdBarFontName 16060
#define kCmdBarFontSize 16062
#define kCmdBarPage 16068
#define kCmdBarBorders 16083
#define kCmdBarTint 16085
#define kCmdBarColor 16086
#define kCmdBarImage 16102

// Standard window commands, with the values the window library gives them.
#define kCmdFileMruFile1 57616
#define kCmdWindowCascade 57650
#define kCmdWindowTileHorizontal 57651
#define kCmdWindowTileVertical 57652
#define kCmdHelp 57670
#define kCmdNextPane 57680
#define kCmdPreviousPane 57681
