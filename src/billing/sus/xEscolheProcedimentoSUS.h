// The SUS screens' choice of a procedure in the shared procedure search, and the row of
// confirm and cancel buttons their small dialogs end with.
#pragma once

#include <QString>
#include <optional>
#include <utility>

class QBoxLayout;
class QDialog;
class QPushButton;

// Opens the shared procedure search (made on first use); the ten-digit code chosen (the
// SUS group before the catalogue code), nothing when it was closed without a choice.
std::optional<QString> EscolheProcedimentoSUS();

// Confirm and cancel, right-aligned at the end of `layout`, named "BitBtn1" and "BitBtn2";
// cancel rejects `dialogo`, confirm is the caller's to connect.
std::pair<QPushButton*, QPushButton*> BotoesConfirmaCancela(QDialog& dialogo, QBoxLayout& layout, const QString& confirma,
                                                            const QString& cancela);
