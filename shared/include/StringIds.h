// String ids of the resource library (Resource.so) that the code names: the one list.
// Definitions elsewhere take their number from here, and the library's string tables
// write these names (scripts/check-string-ids checks both).
//
// Plain macros, so that resource scripts and C++ read the same single list.
#pragma once

// Named by the code, held by no string table: their texts are empty.
#define kStrFontSizeUndo 5546
// In each pair of this list that names both texts, the redo id is the undo id plus one, as 5547
// follows 5546 here. Keep the two numbers adjacent when adding or moving a pair.
#define kStrFontSizeRedo 5547
#define kStrDefaultEditUndo 10258

// strings_art.rc.
#define kStrAllCategories 13200
// Groups follow the script that holds the text, not the number, so a free id has to be looked for
// in the whole list. 13245, 13250 and 13260 lie inside this group's span of 13200 to 13265, yet
// they belong to strings_image.rc.
#define kStrFilter 13210
#define kStrImportPictureTitle 13211
#define kStrExportPictureTitle 13213
#define kStrCategoriesTab 13220
#define kStrStartText 13222
#define kStrStopText 13223
#define kStrImportTab 13224
#define kStrAllTypes 13265

// strings_html.rc.
#define kStrNoSubjectNorMessageQuestion 7830
#define kStrNoSubjectQuestion 7831
#define kStrNoMessageQuestion 7832
#define kStrAttachmentName 7834
// The three page ids run in order of panel count, so the id equals 7997 + (panels - 1): three
// panels give 7999. Reordering them would break that relation.
#define kStrOnePanelPage 7997
#define kStrTwoPanelPage 7998
#define kStrThreePanelPage 7999

// strings_image.rc.
#define kStrGlowLabel 4558
#define kStrGlowPresetInstruction 4559
#define kStrGlowRemove 4560
#define kStrThickness 4562
#define kStrGlowTitle 4563
#define kStrGlowCustomInstruction 4564
#define kStrShadowPresetLabel 4565
#define kStrShadowCustomLabel 4566
#define kStrGlowCaption 4567
#define kStrSoftEdgesText 4568
#define kStrEdgeMaskText 4569
#define kStrOutlineText 4570
#define kStrFullMaskText 4571
#define kStrOutlineRefused 4572
#define kStrPhotoWithoutReference 10352
#define kStrVectorQuestion 10637
#define kStrConvertNeedsMemory 10638
#define kStrImportFailed 13016
#define kStrEditNoMemory 13020
#define kStrEditNoDisk 13021
#define kStrEditFailed 13022
#define kStrTooSmallAlert 13023
#define kStrMetafileType 13245
// The next id taken is kStrTabText at 13260, so a run counted from here has room for ten texts,
// 13250 to 13259.
#define kStrFirstFileType 13250
#define kStrTabText 13260

// strings_messages.rc.
#define kStrContentsMovedAlert 4004
#define kStrUndoDate 5528
#define kStrRedoDate 5529
#define kStrUndoChangeContents 5530
#define kStrRedoChangeContents 5531
// The numbers do not run on from 5531: 5532 and 5533 are taken by the banner-length pair of
// strings_project_kinds.rc.
#define kStrUndoClear 5536
#define kStrRedoClear 5537
#define kStrUndoCutCellContents 5538
#define kStrRedoCutCellContents 5539
#define kStrUndoPasteCellContents 5540
#define kStrRedoPasteCellContents 5541
// From here to kStrEffectUndo at 5940 the ids go up in steps of two, and the odd numbers between
// them have no name in this list. Elsewhere the number after an undo id is its redo id, so check
// the string tables before giving an odd one to a new name.
#define kStrUndoMove 5900
#define kStrUndoResize 5902
#define kStrUndoRotate 5904
#define kStrUndoDelete 5906
#define kStrUndoCut 5908
#define kStrUndoPaste 5910
#define kStrUndoDuplicate 5912
#define kStrUndoOrder 5914
#define kStrUndoAlign 5916
#define kStrUndoLock 5918
#define kStrUndoTint 5920
#define kStrUndoColor 5922
#define kStrUndoGroup 5924
#define kStrUndoUngroup 5926
#define kStrUndoNewComponent 5928
#define kStrUndoReplace 5930
#define kStrUndoBackgroundColor 5932
#define kStrUndoFlip 5934
#define kStrUndoCenter 5936
#define kStrUndoFit 5938
#define kStrEffectUndo 5940
#define kStrOldWindowsMessage 6507
#define kStrSlowProcessorMessage 6508
#define kStrTemporarySpaceMessage 6509
#define kStrColorDepthMessage 6510
#define kStrDamagedCollectionMessage 6511
#define kStrScreenSizeMessage 6512
#define kStrPrinterMissingQuestion 6513
#define kStrMissingFontMessage 6526
#define kStrMergeFailureAlert 6532
#define kStrNothingPrintedAlert 6533
#define kStrNoRecipientsMessage 6540
#define kStrTooManyRecipientsMessage 6541
#define kStrSendErrorMessage 6542
#define kStrInvalidAddressMessage 6543
#define kStrTooShortMessage 6631
#define kStrLetterRangeMessage 6632
#define kStrLettersRangeMessage 6633
#define kStrLabelScaledAlert 7149
#define kStrPanelsUnselectedAlert 7151
#define kStrClosePrintDialog 7501
#define kStrOpenProjectTitle 7504
#define kStrInvalidSize 7508
#define kStrCaptionFace 7513
// A run counted from here has eleven numbers, 7613 to 7623, before it meets kStrPictureExtension
// at 7624.
#define kStrFirstCaption 7613
#define kStrPictureExtension 7624
// A file type's extension text has the id after its type text: 7629 and 7630 here, 7633 and 7634
// for HTML, 10500 and 10501 for all files.
#define kStrReadyMadeType 7629
#define kStrReadyMadeExtension 7630
#define kStrHTMLType 7633
#define kStrHTMLExtension 7634
#define kStrBulletsOnText 7651
#define kStrBulletsOffText 7652
#define kStrHyphenationOnText 7653
#define kStrHyphenationOffText 7654
#define kStrFieldBreakAlert 7660
#define kStrNamelessEntryAlert 7661
#define kStrMergeChoiceCaption 7662
#define kStrUnreadListAlert 7663
#define kStrWholeAddressFormat 7712
#define kStrNameFormat 7713
#define kStrListNameFormat 7714
#define kStrFinishText 7750
#define kStrCongratulations 7753
#define kStrPreparingStatus 7850
// A run counted from here has eight numbers, 7851 to 7858; a ninth would land on kStrSendingStatus
// at 7859.
#define kStrFirstProgressStatus 7851
#define kStrSendingStatus 7859
#define kStrBorderTreeRoot 7934
#define kStrNoReaderMessage 7939
// Numbered apart from the page ids 7997 to 7999 and held by another table, so no step from
// kStrOnePanelPage within that run reaches it.
#define kStrThreePanelPageEnd 7941
#define kStrTurnPaperMessage 7942
#define kStrUntitled 7943
#define kStrMiniBorderTitle 7946
#define kStrStatusBar 7953
#define kStrPasteQuestion 10154
#define kStrCopyToAllQuestion 10155
#define kStrChangeColorUndo 10228
#define kStrChangeColorRedo 10229
#define kStrUndoReplaceText 10260
#define kStrRedoReplaceText 10261
#define kStrLabelFace 10271
#define kStrLabelSize 10273
#define kStrDataUnavailable 10327
#define kStrNameMissingMessage 10328
#define kStrLowMemoryAlert 10333
#define kStrNoteTooLongQuestion 10334
#define kStrManualFile 27895

// strings_program.rc.
#define kStrDefaultFace 10001
#define kStrAllFiles 10500
#define kStrAllFilesExtension 10501

// strings_project_kinds.rc.
#define kStrUndoBannerLength 5532
#define kStrRedoBannerLength 5533
#define kStrSendItem 19500
#define kStrBannerLengthItem 19501
#define kStrChangeYearItem 19502
#define kStrChangeMonthItem 19503

// strings_projects.rc.
#define kStrNewShapeUndo 5700
#define kStrNewBorderUndo 5710
#define kStrNewBackdropUndo 5716
#define kStrEditImageUndo 5808
// Replacing is numbered one hundred above creating: 5810 against 5710 for borders, 5816 against
// 5716 for backdrops.
#define kStrReplaceBorderUndo 5810
#define kStrReplaceBackdropUndo 5816
// Shares the 6500 range with strings_messages.rc, whose ids stop at 6543 before this one and
// resume at 6631.
#define kStrOnlineErrorMessage 6546
#define kStrNoBrowserMessage 6547
#define kStrTimedOutMessage 6548
#define kStrPaperNotSupportedAlert 6552
#define kStrSizeOutOfRange 6609
#define kStrFontMissing 6610
#define kStrDumpProjectTableAlert 6620
#define kStrDefaultNewUndo 10208
#define kStrMissingFileMessage 10345
#define kStrCannotStartMessage 10346
#define kStrMissingFilesAlert 10347
#define kStrPictureFileMissing 10351
#define kStrEditGraphicUndo 13000
#define kStrEditGraphicRedo 13001
#define kStrUndoEditHeadline 14000
#define kStrRedoEditHeadline 14001
#define kStrDefaultText 14100
#define kStrHeadlineDefaultFace 14101
#define kStrFrontItem 19506
#define kStrInsideItem 19507
#define kStrBackItem 19508
#define kStrEditObjectText 19509
#define kStrGridStyleItem 19510
#define kStrEditCellText 19511
#define kStrShowBar 19522
#define kStrHideBar 19523
#define kStrListFileName 27999
// An offset added to this base must stay below 1000, because 28000 + 1000 is already
// kStrDisplayNameBase. The number just below, 27999, is kStrListFileName.
#define kStrKindNameBase 28000
#define kStrDisplayNameBase 29000
// Lies 75 above kStrDisplayNameBase, so an offset of 75 from that base gives this same id.
#define kStrCalibrationCaption 29075

// strings_text.rc.
#define kStrAddCharactersUndo 15000
#define kStrAddCharactersRedo 15001
#define kStrAlterFontAttributeUndo 15004
#define kStrAlterFontAttributeRedo 15005
#define kStrAlterParaAttributeUndo 15006
#define kStrAlterParaAttributeRedo 15007
#define kStrSampleText 15008
// From here on the undo ids are odd, while the pairs before kStrSampleText have even ones. Get a
// redo id by adding one, not by flipping the lowest bit: 15009 + 1 is 15010, the redo text, but
// 15009 with its bit flipped is 15008, the sample text.
#define kStrTextCutUndo 15009
#define kStrTextCutRedo 15010
#define kStrDeleteCharacterUndo 15011
#define kStrDeleteCharacterRedo 15012
#define kStrDeleteSelectionUndo 15013
#define kStrDeleteSelectionRedo 15014
#define kStrDragDropTextUndo 15015
#define kStrDragDropTextRedo 15016
#define kStrChangeReturnAddressUndo 15017
#define kStrChangeReturnAddressRedo 15018
#define kStrInsertQuoteUndo 15019
#define kStrInsertQuoteRedo 15020
#define kStrLineSpaceUndo 15023
#define kStrLineSpaceRedo 15024
#define kStrTextPasteUndo 15025
#define kStrTextPasteRedo 15026
#define kStrReturnAddressFormat 15028
#define kStrSetTextBlockUndo 15029
#define kStrSetTextBlockRedo 15030
#define kStrInitialText 15034
#define kStrBulletFace 15035
#define kStrPreviewText 15036
