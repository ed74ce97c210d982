// Kit procedure codes (CBHPM 4th edition, PACOTE5.A_CODAMB) in the code set of the
// attendance's plan: the fee table's PADRAO picks the TABHONREL column whose value the
// item takes. Each posting routine has always had its own column list, kept as it is;
// what a PADRAO means belongs to the fee-table registry.
#pragma once

#include <QString>

enum class RotinaPacote {
    DialogoPacote,   // the package dialog (account items)
    KitConta,        // the desk's kit lookup (account items)
    PacoteExame,     // the desk's kit lookup (exam requests)
    BotaoExame,      // the desk's configurable common-exam buttons (exam requests)
    PedidoPacote,    // the exam orders of a package: the prescription's kit, the package dialog
    IncluirPacoteExame,   // the package-by-number dialog of the intercurrence exam desk
    KitContaAtendimento,  // the attendance record's kit posting (outpatient and inpatient accounts)
    SolicitaInter,        // the procedure kit of an authorization request
    ConversaoTabela,      // the account's conversion of item codes to the plan's edition
};

// The TABHONREL column for `padrao`; "A_CODAMB" when the kit's own code stands; empty
// when no code results (the row is skipped without a message).
QString ColunaTraducaoPacote(RotinaPacote rotina, const QString& padrao);
