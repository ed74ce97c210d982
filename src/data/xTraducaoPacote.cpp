/*
 * Finds the column name for a fee table's PADRAO in a fixed table, with a row for each PADRAO and
 * a field for each group of posting routines that share an answer. An empty cell and a PADRAO
 * without a row both come back as an empty string, so callers handle the two alike.
 */
#include "data/xTraducaoPacote.h"

namespace {
namespace WS_UNIDADE {

// The rows of tabela are filled by position and the members share one type, so a change of order
// here has to be made in every row too; the compiler would not notice a mismatch.
struct Linha {
    const char* padrao;
    const char* dialogo;
    const char* kitConta;
    const char* pacoteExame;
    const char* botaoExame;
    const char* pedidoPacote;
    const char* incluirPacoteExame;
    const char* solicitaInter;
};

// Row "4" shows why the routines have separate columns: KitConta takes CBHPM03 where BotaoExame
// takes AMB99.
constexpr Linha tabela[] = {
    {"1", "AMB90", "AMB90", "AMB90", "AMB90", "AMB90", "AMB90", "AMB90"},
    {"2", "AMB92", "AMB92", "AMB92", "AMB92", "AMB92", "AMB92", "AMB92"},
    {"3", "AMB96", "AMB96", "AMB96", "AMB96", "AMB96", "AMB96", "AMB96"},
    {"4", "AMB99", "CBHPM03", "CBHPM03", "AMB99", "AMB99", "AMB99", "CBHPM03"},
    {"5", "CBHPM03", "CBHPM04", "", "CBHPM03", "CBHPM03", "CBHPM03", "CBHPM04"},
    {"6", "CBHPM04", "A_CODAMB", "CBHPM04", "CBHPM04", "CBHPM04", "CBHPM04", "CBHPM04"},
    {"7", "SUS", "", "", "", "SUS", "SUS", ""},
    {"8", "", "", "", "SUS", "", "", ""},
    {"9", "", "", "CBHPM04", "", "", "", ""},
    {"T", "", "", "CBHPM04", "", "", "", ""},
};

}  // namespace WS_UNIDADE
}  // namespace

QString ColunaTraducaoPacote(RotinaPacote rotina, const QString& padrao)
{
    for (const auto& l : WS_UNIDADE::tabela) {
        if (padrao != QLatin1String(l.padrao))
            continue;
        // There is no default, so a compiler that checks enum switches can point out a new routine
        // without a case.
        switch (rotina) {
        case RotinaPacote::DialogoPacote:
        case RotinaPacote::ConversaoTabela: return QString::fromLatin1(l.dialogo);
        case RotinaPacote::KitConta: return QString::fromLatin1(l.kitConta);
        case RotinaPacote::PacoteExame: return QString::fromLatin1(l.pacoteExame);
        case RotinaPacote::BotaoExame: return QString::fromLatin1(l.botaoExame);
        case RotinaPacote::PedidoPacote:
        case RotinaPacote::KitContaAtendimento: return QString::fromLatin1(l.pedidoPacote);
        case RotinaPacote::IncluirPacoteExame: return QString::fromLatin1(l.incluirPacoteExame);
        case RotinaPacote::SolicitaInter: return QString::fromLatin1(l.solicitaInter);
        }
    }
    return {};
}
