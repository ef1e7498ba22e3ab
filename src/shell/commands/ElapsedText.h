#pragma once
// The elapsed-time text of the Crono panel.

#include <QString>

// A time span in days as "H.MM.SS" (hours without a leading zero): five seconds read "0.00.05".
QString ElapsedText(double days);
