// The preview template's name and control IDs, shared by the resource
// script, the code and the test helper that reads the controls. Plain
// defines: the resource compiler reads this file too.
#ifndef WAVEPICK_WINDOWS_PREVIEW_IDS_H_
#define WAVEPICK_WINDOWS_PREVIEW_IDS_H_

// Far from the Open dialog's own IDs (0x400 to 0x4FF) and from IDOK/IDCANCEL.
#define IDC_PREVIEW_FORMAT 0x5701   /* length and format, or why not */
#define IDC_PREVIEW_FILE 0x5702     /* size and time */
#define IDC_PREVIEW_WAVEFORM 0x5703 /* the peak envelope, drawn */
#define IDC_PREVIEW_PLAY 0x5704     /* Play / Stop */
#define IDC_PREVIEW_STATUS 0x5705   /* why the sound did not play */

#endif
