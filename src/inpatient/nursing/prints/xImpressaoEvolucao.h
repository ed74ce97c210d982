// What the chart and its period dialogs do around the evolution prints: where a print
// goes, the printed mark of the author's own notes, the stored plain copy of web-edited
// notes, the title by the chart's page, and the signing page of an exported note.
#pragma once

#include <QString>
#include <QUrl>
#include <functional>

class FichaEvolucaoImpressa;
class TCad_Enfermagem;
class TFicha_EvolucaoRetrato;
namespace db {
class DataSet;
class Database;
class Transaction;
}  // namespace db
namespace report {
class CompositeReport;
}

// Where an evolution print goes: the printer (`direto`) or the preview. Unassigned, the
// report's own print or preview; tests read the pages here.
std::function<void(FichaEvolucaoImpressa& ficha, bool direto)>& SaidaEvolucaoImpressa();
void EnviaEvolucaoImpressa(FichaEvolucaoImpressa& ficha, bool direto);

// Marks the note printed when `usuario` wrote it and it is not signed: one statement on
// the flag alone (no edit rules, stamps or charges run), committed. True when marked.
bool MarcaEvolucaoImpressa(db::Database& banco, db::Transaction* transacao, int evolucao, int usuario);

// Stores the plain copy of a web-edited note; a signed note stays as it was signed.
void GravaCopiaEvolucaoWeb(db::Database& banco, db::Transaction* transacao, int evolucao, const QString& texto);
// With EVOWEB "S", the plain copy of every selected note stored (signed ones excepted);
// the selection back on its first row.
void GravaCopiasEvolucaoWeb(db::DataSet& selecao);

// The title of the chart's page shown, as the portrait (or landscape) model prints it;
// empty on a page without evolutions (the print keeps its title).
QString TituloEvolucaoDaCarta(const TCad_Enfermagem& carta, bool retrato);

// The portrait selection print the period dialogs share, tied to the data module it was
// made with and made again after it.
TFicha_EvolucaoRetrato& FichaEvolucaoRetratoCompartilhada();

// The attendance record's "Evoluções" (the hook of Ganchos_ProntuarioAtendimento): every
// note of the attendance but the vital-sign records, by moment and kind, on a portrait
// print of the record's own; to the combined report, the PDF file or the preview.
bool ImprimeEvolucoesDoAtendimento(int codigocps, report::CompositeReport* combinado, const QString& arquivoPdf);

// Assigns the evolution prints other desks open (called by the chart's installer).
void LigaImpressaoEvolucao();
