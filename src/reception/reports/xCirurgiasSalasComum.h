// What the three surgery room lists share: their query of the scheduled surgeries with the
// caller's bound condition and order, the company heading with the period, the footer,
// the report colour, and the attendance and bed look-ups of a surgery's patient.
#pragma once

#include <QDate>
#include <QString>
#include <initializer_list>
#include <utility>

class TDados;
struct ImpressaoCirurgias;

namespace db {
class DataSet;
}
namespace report {
class Band;
class Label;
class Report;
}  // namespace report

// The surgeries of MARCACIRURGIA with plan, professional, room, the five procedures
// (code, name, porte) and the ward and bed booked; owned by the caller.
db::DataSet* CriaCirurgiasSalas(TDados& dados, const char* nome);
// The period, professional range, type and status bound; the order as the caller chose.
void DefineCondicaoCirurgias(db::DataSet& cirurgias, const ImpressaoCirurgias& p);

// A4 with the lists' margins, in portrait or landscape.
void PaginaCirurgias(report::Report& r, bool paisagem);
// A caption of the lists: Arial 7 bold, one line high.
report::Label* RotuloCirurgias(report::Band& b, qreal x, qreal y, qreal w, const char* texto);
struct TituloCirurgias {
    qreal x, w;
    const char* texto;
};
// The column titles along the top of `banda`.
void TitulosCirurgias(report::Band& banda, std::initializer_list<TituloCirurgias> titulos);
// The groups of the two room lists: by room ("Sala :" and its name), then by day ("Data :").
void GruposSalaEDiaCirurgias(report::Report& r, db::DataSet* cirurgias);

struct CabecalhoCirurgias {
    report::Band* banda = nullptr;
    report::Label *Titulo = nullptr, *W_TIPOS = nullptr, *w_DataInicial = nullptr, *w_DataFinal = nullptr;
};
// The company heading over `largura` millimetres, the title, the type title and the period.
CabecalhoCirurgias CriaCabecalhoCirurgias(report::Report& r, qreal largura, const QString& titulo, bool comTipo);
// "Horário: ", "Data: ", "Página:", the report's name and, when asked, the user's name.
report::Band* CriaRodapeCirurgias(report::Report& r, qreal largura, const QString& nome, bool comUsuario);
// The company's report colour; invalid (no colour) when it has none.
QColor CorListaCirurgias();

// The highest inpatient attendance (type 3 or 7) of the patient opened on or after `dia`; 0 if none.
int AtendimentoCirurgiaRetrato(int codigopac, const QDate& dia);
// The highest-keyed open inpatient attendance opened on or before `dia` with its type; {0, 0} if none.
std::pair<int, int> AtendimentoCirurgiaPaisagem(int codigopac, const QDate& dia);
// The patient's current bed: "Emergência" without an open inpatient attendance (type "2"
// or less), else the stay's bed now ("ward,bed"), empty when the stay has no bed move.
QString LeitoAtualCirurgia(int codigocps, int tipo);
