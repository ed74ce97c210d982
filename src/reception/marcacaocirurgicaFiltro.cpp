// The list of the surgery agenda: "Filtrar", the sort by title, the total, and the
// professional range with its code boxes and name lists.
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/xRotinasDatas.h"
#include "data/ArquivosFiltro.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Dialogs.h"
#include "reception/marcacaocirurgica.h"
#include "registry/xConsultaListaPac.h"

namespace {
namespace WS_UNIDADE {

// Zero-based lines of the TodasCirurgias query as criaDataSets wrote it; they must move with that
// text.
constexpr int kLinhaCondicaoCirurgias = 7;
constexpr int kLinhaOrdemCirurgias = 8;

// The columns a title click may order by, each with the expression it sorts.
struct OrdemCirurgia {
    const char* campo;
    const char* expressao;
};
// The name is the grid's, the expression is the query's: NOMECONVENIO sorts by C.A_NOME. The ORDER
// BY is built from the expressions in this table, so a name that is not listed here cannot reach
// the SQL.
constexpr OrdemCirurgia kOrdensCirurgia[] = {
    {"DATA", "M.DATA"},           {"HORA", "M.HORA"},          {"HORA1", "M.HORA1"},
    {"HORA2", "M.HORA2"},         {"CODIGOPAC", "M.CODIGOPAC"}, {"PACIENTE", "M.PACIENTE"},
    {"NOMECONVENIO", "C.A_NOME"}, {"PROCEDIMENTO", "S.A_NOME"}, {"MEDICO", "MD.A_NOME"},
    {"SALA", "SL.NOME"},          {"OPE", "M.OPE"},            {"OBSERVACAO", "M.OBSERVACAO"},
};

const char* expressaoDaOrdem(const QString& campo)
{
    for (const OrdemCirurgia& o : kOrdensCirurgia)
        if (campo.compare(QLatin1String(o.campo), Qt::CaseInsensitive) == 0)
            return o.expressao;
    return nullptr;
}

// The callers use the result without testing it, so the refusal itself has to stop them.
// 31/02/2024 fits the pattern but is no date, and is refused too.
QDate dataDoTexto(const QString& texto)
{
    const QDate d = QDate::fromString(texto.trimmed(), QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid())
        ui::Dialogs::refuse(ui::Error, QStringLiteral("'%1' não é uma data válida").arg(texto.trimmed()));
    return d;
}

}  // namespace WS_UNIDADE
}  // namespace

// Spaces around the number are dropped, so " 12 " gives 12; an empty text, "12a" and a number too
// large for an int are refused. Filtering therefore needs both professional codes filled in.
int TAgendaCirurgica::codigoDaCaixa(const QString& texto)
{
    bool ok = false;
    const int codigo = texto.trimmed().toInt(&ok);
    if (!ok)
        ui::Dialogs::refuse(ui::Error, QStringLiteral("'%1' não é um valor inteiro válido").arg(texto.trimmed()));
    return codigo;
}

void TAgendaCirurgica::ReabreLista(const QDate& data1, const QDate& data2, int medico1, int medico2)
{
    TodasCirurgias->close();
    TodasCirurgias->param(QStringLiteral("data1")).setValue(data1);
    TodasCirurgias->param(QStringLiteral("data2")).setValue(data2);
    TodasCirurgias->param(QStringLiteral("MEDICO1")).setValue(medico1);
    TodasCirurgias->param(QStringLiteral("MEDICO2")).setValue(medico2);
    TodasCirurgias->open();
}

void TAgendaCirurgica::ReabreLista(const QString& data1, const QString& data2, const QString& medico1,
                                   const QString& medico2)
{
    namespace d = WS_UNIDADE;
    // Every text is read before the list closes: a bad one leaves the list as it was.
    const QDate inicio = d::dataDoTexto(data1);
    const QDate fim = d::dataDoTexto(data2);
    const int de = codigoDaCaixa(medico1);
    const int ate = codigoDaCaixa(medico2);
    ReabreLista(inicio, fim, de, ate);
}

// Leaves the list closed with the new condition in place; the caller reopens it through
// ReabreLista, which binds the period and the range. With patient 120, type 1 and status 9 the
// line becomes AND M.CODIGOPAC = :CODIGOPAC AND M.TIPOCIRURGIA = :TIPOCIRURGIA AND M.FEITO =
// :FEITO; with no patient, type 0 and status T it is empty.
void TAgendaCirurgica::montaCondicao()
{
    namespace d = WS_UNIDADE;
    QString condicao;
    const QString paciente = edBuscaPac->text().trimmed();
    int codigopac = 0;
    if (!paciente.isEmpty()) {
        // Read before the list closes, so a refused code leaves the list as it was.
        codigopac = codigoDaCaixa(paciente);
        condicao += QStringLiteral(" AND M.CODIGOPAC = :CODIGOPAC");
    }
    const int tipo = RadioGroup1Itens->checkedId();
    if (tipo == 1 || tipo == 2)
        condicao += QStringLiteral(" AND M.TIPOCIRURGIA = :TIPOCIRURGIA");
    const QAbstractButton* status = rgStatusItens->checkedButton();
    const QString feito = status ? status->text().left(1) : QStringLiteral("T");
    if (feito != QLatin1String("T"))
        condicao += QStringLiteral(" AND M.FEITO = :FEITO");
    TodasCirurgias->close();
    TodasCirurgias->sql().setLine(d::kLinhaCondicaoCirurgias, condicao);
    // A parameter is there only while its condition is in the SQL, so the binding follows setLine
    // and repeats the same tests.
    if (!paciente.isEmpty())
        TodasCirurgias->param(QStringLiteral("CODIGOPAC")).setValue(codigopac);
    if (tipo == 1 || tipo == 2)
        TodasCirurgias->param(QStringLiteral("TIPOCIRURGIA")).setValue(tipo);
    if (feito != QLatin1String("T"))
        TodasCirurgias->param(QStringLiteral("FEITO")).setValue(feito);
}

void TAgendaCirurgica::BitBtn1Click()
{
    namespace d = WS_UNIDADE;
    const int de = codigoDaCaixa(w_Medico1->text());
    const int ate = codigoDaCaixa(w_Medico2->text());
    montaCondicao();
    ReabreLista(w_Data1->date(), w_Data2->date(), de, ate);
}

// The direction turns even when another column is clicked: PACIENTE first gives ASC, SALA next
// gives DESC. A closed list stays closed and takes the new order at its next opening. BitBtn2Click
// prints the time in this same direction.
void TAgendaCirurgica::DbGrid1TitleClick(const QString& campo)
{
    namespace d = WS_UNIDADE;
    const char* expressao = d::expressaoDaOrdem(campo);
    if (!expressao)
        return;
    // The first click sorts up; each further one turns the direction.
    ordemAscendente_ = ordemCampo_.isEmpty() ? true : !ordemAscendente_;
    ordemCampo_ = campo;
    const bool aberta = TodasCirurgias->active();
    TodasCirurgias->close();
    TodasCirurgias->sql().setLine(d::kLinhaOrdemCirurgias, QStringLiteral("ORDER BY ") + QLatin1String(expressao) +
                                                               (ordemAscendente_ ? QStringLiteral(" ASC") : QStringLiteral(" DESC")));
    // The parameters stay as the last filter bound them.
    if (aberta)
        TodasCirurgias->open();
}

void TAgendaCirurgica::TodasCirurgiasAfterOpen()
{
    TodasCirurgias->disableControls();
    const int total = TodasCirurgias->recordCount();
    TodasCirurgias->first();
    TodasCirurgias->enableControls();
    wTotal->setText(QStringLiteral("Totais de Cirurgias: ") + QString::number(total));
}

// Without TabFiltro the professional boxes stay as they are. Otherwise preencheMedicos puts each
// list back on its current record, and that record is then the one selected.
void TAgendaCirurgica::FrameEnter()
{
    DbGrid1->horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { background-color: %1; }").arg(dados_.CorDBGridTit.name()));
    w_Data1->setDate(QDate::currentDate());
    w_Data2->setDate(QDate::currentDate());
    if (!TabFiltro)
        return;
    TabFiltro->AbreTabelaMedicos();
    preencheMedicos(w_MedicoInicio, TabFiltro->Medico1);
    preencheMedicos(w_MedicoFim, TabFiltro->Medico2);
    if (!TabFiltro->Medico1->isEmpty())
        escolheMedico(w_MedicoInicio, w_Medico1, TabFiltro->Medico1->field(QStringLiteral("A_MEDICOS")).asInteger());
    if (!TabFiltro->Medico2->isEmpty())
        escolheMedico(w_MedicoFim, w_Medico2, TabFiltro->Medico2->field(QStringLiteral("A_MEDICOS")).asInteger());
}

// Walking the list moves its cursor, so the place is kept in a bookmark and restored; FrameEnter
// reads that record right afterwards. Each item carries the code as its data, which findData looks
// up.
void TAgendaCirurgica::preencheMedicos(QComboBox* caixa, db::DataSet* lista)
{
    const db::Bookmark onde = lista->bookmark();
    caixa->clear();
    lista->disableControls();
    for (lista->first(); !lista->eof(); lista->next())
        caixa->addItem(lista->field(QStringLiteral("A_NOME")).asString(),
                       lista->field(QStringLiteral("A_MEDICOS")).asInteger());
    if (lista->bookmarkValid(onde))
        lista->gotoBookmark(onde);
    lista->enableControls();
}

// A code missing from the box gives index -1: no name is shown, while the code stays in its field
// and still filters.
void TAgendaCirurgica::escolheMedico(QComboBox* caixa, QLineEdit* codigo, int chave)
{
    codigo->setText(QString::number(chave));
    caixa->setCurrentIndex(caixa->findData(chave));
}

void TAgendaCirurgica::caixaParaLista(QLineEdit* codigo, QComboBox* lista)
{
    if (codigo->text().trimmed().isEmpty())
        return;
    lista->setCurrentIndex(lista->findData(codigoDaCaixa(codigo->text())));
}

void TAgendaCirurgica::listaParaCaixa(QComboBox* lista, QLineEdit* codigo)
{
    if (lista->currentIndex() >= 0)
        codigo->setText(lista->currentData().toString());
}

void TAgendaCirurgica::w_Medico1Click()
{
    caixaParaLista(w_Medico1, w_MedicoInicio);
}

void TAgendaCirurgica::w_Medico2Exit()
{
    caixaParaLista(w_Medico2, w_MedicoFim);
}

void TAgendaCirurgica::w_MedicoInicioClick()
{
    listaParaCaixa(w_MedicoInicio, w_Medico1);
}

void TAgendaCirurgica::w_MedicoFimClick()
{
    listaParaCaixa(w_MedicoFim, w_Medico2);
}

// The query is ordered by code, so the first and last rows are the lowest and highest codes and
// the list's BETWEEN covers the whole table. Reopening takes in professionals added since.
// Unchecking leaves the range as it is.
void TAgendaCirurgica::cbTodosMedicosClick()
{
    if (!cbTodosMedicos->isChecked())
        return;
    Medicos->close();
    Medicos->open();
    if (Medicos->isEmpty())
        return;
    Medicos->first();
    escolheMedico(w_MedicoInicio, w_Medico1, Medicos->field(QStringLiteral("A_MEDICOS")).asInteger());
    Medicos->last();
    escolheMedico(w_MedicoFim, w_Medico2, Medicos->field(QStringLiteral("A_MEDICOS")).asInteger());
}

// The item's position is handed to both period functions, so the order of the captions in
// criaFiltros must match theirs. The list is not reopened here.
void TAgendaCirurgica::w_IntervaloChange()
{
    const int i = w_Intervalo->currentIndex();
    w_Data1->setDate(InicioPeriodo(i));
    w_Data2->setDate(FimPeriodo(i));
}

// The filter runs whether a patient was picked or not; without one the patient box keeps its text.
void TAgendaCirurgica::SB2Click()
{
    TConsultaListaPac* lista = CriaConsultaListaPac(this);
    lista->btnCadastrar->setVisible(true);
    lista->btnIncluirNome->setVisible(true);
    if (lista->ShowPaciente() == 1)
        edBuscaPac->setText(QString::number(qint64(lista->CodigoPacNo())));
    BitBtn1Click();
}
