// The day's agenda of the desk's professional on the shared appointments dataset: its
// condition line (index 4) carries the professional and the date as bound values; its
// ordering line (index 5) is the desk's only while the desk opens it.
#include <QAction>
#include <QCalendarWidget>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextCharFormat>
#include <QTimer>

#include "consultation/desk/xCad_CPSMed_p.h"
#include "core/xParametros.h"
#include "data/xDados.h"
#include "consultation/xGanchosCPSMed.h"
#include "consultation/xGradeAgenda.h"
#include "data/consulta/xConsulta.h"
#include "platform/db/Statement.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/util/IniFile.h"

namespace {
namespace WS_UNIDADE {

// Loads the appointments of one professional and day into the shared Marcacao dataset, paints them
// in the grid and marks the working days on the calendar. Choices of date, professional and period
// all end in carregaAgenda, which has condicaoAgenda write the SQL lines and then opens the
// dataset. UltimaDataCarregada, UltimoMedicoAgenda and Periodo remember what is loaded, so
// handlers can tell whether a reload is due. OrdemTriagem starts off the triage order and is
// switched on by the painting itself when a triaged row appears. carregaAgenda stops the
// AtualizaTempo timer, and w_DataClick and escolhePeriodo start it again.
const QString kOrdemPadrao = QStringLiteral("ORDER BY Marcacao.DATA, Marcacao.HORA");
// MARCACAO has no call order of its own: the data module names the triage category's one
// ORDEMTRIAGEM, so the category's call order leads and date and time break the ties.
const QString kOrdemTriagem = QStringLiteral("ORDER BY TRIAGEM.ORDEMCHAMADA, Marcacao.DATA, Marcacao.HORA");

// Weekday columns of the slot counts, Monday first.
const char* const kManha[] = {"SEGUNDA2", "TERCA2", "QUARTA2", "QUINTA2", "SEXTA2", "SABADO2", "DOMINGO2"};
// The afternoon counts, in the same weekday order as kManha: these tables are indexed with
// dayOfWeek() - 1, so Monday is 0 and Sunday 6.
const char* const kTarde[] = {"SEGUNDA2T", "TERCA2T", "QUARTA2T", "QUINTA2T", "SEXTA2T", "SABADO2T", "DOMINGO2T"};
// Read from Medicos, unlike the counts above, which are read from PesquisaMed.
const char* const kIntervaloManha[] = {"SEGUNDA3", "TERCA3", "QUARTA3", "QUINTA3", "SEXTA3", "SEBADO3", "DOMINGO3"};
const char* const kIntervaloTarde[] = {"SEGUNDA3T", "TERCA3T", "QUARTA3T", "QUINTA3T", "SEXTA3T", "SABADO3T", "DOMINGO3T"};
const char* const kInicio[] = {"SEGUNDAH", "TERCAH", "QUARTAH", "QUINTAH", "SEXTAH", "SABADOH", "DOMINGOH"};
// The leading space separates the names when they are joined into one label. "Sáb" is not ASCII,
// so these go through fromUtf8 while the column names use fromLatin1.
const char* const kNomes[] = {"Seg", " Ter", " Qua", " Qui", " Sex", " Sáb", " Dom"};

// A column the dataset does not have counts as zero, so a wrong name shows up as a day without
// slots and not as an error.
int contagem(db::DataSet& ds, const char* coluna)
{
    db::Field* f = ds.findField(QString::fromLatin1(coluna));
    return f ? f->asInteger() : 0;
}

// The ordering line set without closing the dataset that stands open on it.
void trocaOrdem(db::DataSet& marc, const QString& linha)
{
    std::function<void()> aviso = std::move(marc.sql().changed);
    // A moved-from std::function has no specified content, so it is emptied explicitly before the
    // line is set.
    marc.sql().changed = nullptr;
    marc.sql().setLine(5, linha);
    marc.sql().changed = std::move(aviso);
}

}  // namespace WS_UNIDADE
}  // namespace

// Turns a status into an index of IconesLista. Null gives 1; statuses 2 and 5 become 7 from the
// age of 65; the rest pass unchanged. Status 2 at 70 years gives 7, at 64 gives 2, and status 3 at
// 70 stays 3.
int IconeStatusAgenda(const QVariant& status, int idade)
{
    if (status.isNull())
        return 1;
    const int s = status.toInt();
    if ((s == 2 || s == 5) && idade >= 65)
        return 7;
    return s;
}

QIcon TCad_CPSMed::IconeAgenda() const
{
    db::DataSet& marc = *dados_.Marcacao;
    db::Field* status = marc.findField(QStringLiteral("STATUS"));
    if (!status)
        return {};
    // The age text starts with the whole years, also in its full form.
    db::Field* idade = marc.findField(QStringLiteral("IDADE"));
    const QString texto = idade ? idade->asString().trimmed() : QString();
    int anos = 0;
    // Reads digits up to the first other character: "72 a 5 m" gives 72. An empty text, or one
    // that starts with a letter, leaves the age at 0.
    for (QChar c : texto) {
        if (!c.isDigit())
            break;
        anos = anos * 10 + c.digitValue();
    }
    const int i = IconeStatusAgenda(status->isNull() ? QVariant() : status->value(), anos);
    // A status outside the list gives an empty icon instead of reading past its end.
    return i >= 0 && i < d_->IconesLista.size() ? d_->IconesLista.at(i) : QIcon();
}

void TCad_CPSMed::w_CodigoKeyDown()
{
    if (!Consulta)
        CriaConsulta();
    Consulta->Label3->setText(QStringLiteral("Medicos"));
    // The code changes only when the lookup returns 1; on another result the box keeps what it
    // had.
    if (Consulta->ShowMedicos() == 1)
        d_->w_Codigo->setText(QString::number(Consulta->A_Medicos()));
}

// The order of this table matters: other code refers to columns by position. Counting from 0,
// ESTADO is 1, HORA is 3, Leito is 11 and TRIAGEMDESC is 12, so inserting a column means adjusting
// those numbers here and in DBGrid1DrawColumnCell.
void TCad_CPSMed::montaColunasAgenda()
{
    const bool idadeCompleta = d_->xExibirIdadeCompletaMarc == QLatin1String("S");
    const struct {
        const char* campo;
        const char* titulo;
        int largura;
    } colunas[] = {
        {"Contax", "nº", 30},
        // Picture columns: a blank title, not the column's name.
        {"ESTADO", " ", 20},
        {"STATUS", " ", 24},
        {"HORA", "Hora", 50},
        {"CODIGOPAC", "Cod. Pac.", 70},
        {"PACIENTE", "Paciente", 220},
        {idadeCompleta ? "IdadeTexto" : "IDADE", idadeCompleta ? "Idade Comp." : "Idade", idadeCompleta ? 50 : 65},
        {"A_NOME", "Nome Convênio", 120},
        {"CIDADE", "Cidade", 100},
        {"TRABALHO", "Profissão", 100},
        {"OBSERVACAO", "Observação", 150},
        {"Leito", "Leito", 60},
        {"TRIAGEMDESC", "Triagem", 70},
        {"SOLICITANTE", "Solicitante", 120},
    };
    for (const auto& c : colunas)
        d_->DBGrid1->addColumn(QString::fromLatin1(c.campo), QString::fromUtf8(c.titulo), c.largura);
    d_->DBGrid1->setColumnHidden(11, true);
    // The triage column stays hidden until a triaged row has been painted, which also turns
    // OrdemTriagem on.
    d_->DBGrid1->setColumnHidden(12, !d_->OrdemTriagem);
    d_->DBGrid1->setCellStyle([this](int row, int column, ui::CellStyle& estilo) { DBGrid1DrawColumnCell(row, column, estilo); });
}

void TCad_CPSMed::condicaoAgenda(db::DataSet& marc, int medico, const QDate& data, bool plantonista, int periodo)
{
    QString linha;
    // Blank and "0" both mean there is no second professional, and then the plain condition is
    // used even if the caller asked for both.
    if (plantonista && d_->medicoplantonista.trimmed() != QLatin1String("0") && !d_->medicoplantonista.trimmed().isEmpty()) {
        linha = QStringLiteral("WHERE (MARCACAO.A_MEDICOS = :A_MEDICOS OR MARCACAO.A_MEDICOS = :PLANTONISTA) "
                               "AND MARCACAO.DATA = :DATA");
        marc.sql().setLine(4, linha);
        // PLANTONISTA exists only in this form of the condition, so it is set inside this branch,
        // after the line that names it.
        marc.param(QStringLiteral("PLANTONISTA")).setValue(d_->medicoplantonista.trimmed().toInt());
    } else {
        marc.sql().setLine(4, QStringLiteral("WHERE MARCACAO.A_MEDICOS = :A_MEDICOS AND MARCACAO.DATA = :DATA"));
    }
    // The limits meet at one o'clock: an appointment at 13:00 belongs to the first period, one at
    // 13:01 to the second.
    if (periodo == 1)
        marc.sql().setLine(4, marc.sql().line(4) + QStringLiteral(" AND CAST( Marcacao.HORA AS TIME ) < CAST( '13:01' AS TIME )"));
    else if (periodo == 2)
        marc.sql().setLine(4, marc.sql().line(4) + QStringLiteral(" AND CAST( Marcacao.HORA AS TIME ) > CAST( '13:00' AS TIME )"));
    marc.sql().setLine(5, d_->OrdemTriagem ? WS_UNIDADE::kOrdemTriagem : WS_UNIDADE::kOrdemPadrao);
    marc.param(QStringLiteral("A_MEDICOS")).setValue(medico);
    // The day is bound as its midnight and compared for equality, so DATA has to be stored without
    // a time part.
    marc.param(QStringLiteral("DATA")).setValue(QDateTime(data, QTime(0, 0)));
}

// Reloads the agenda with the grid's updates held back. On failure the ordering and the controls
// are restored and the exception goes on to the caller, with UltimaDataCarregada still naming the
// previous date.
void TCad_CPSMed::carregaAgenda(int medico, const QDate& data, bool plantonista, int periodo)
{
    db::DataSet& marc = *dados_.Marcacao;
    marc.disableControls();
    // Stopped so that a timed refresh does not run into the load. It is not started again here:
    // that is left to the caller.
    d_->AtualizaTempo->stop();
    try {
        marc.close();
        condicaoAgenda(marc, medico, data, plantonista, periodo);
        marc.open();
        // Other forms reading the shared dataset keep its date-and-time ordering.
        WS_UNIDADE::trocaOrdem(marc, WS_UNIDADE::kOrdemPadrao);
    } catch (...) {
        WS_UNIDADE::trocaOrdem(marc, WS_UNIDADE::kOrdemPadrao);
        marc.enableControls();
        throw;
    }
    marc.enableControls();
    // The grid gets its source at the first successful load and keeps it afterwards.
    if (!d_->DBGrid1->dataSource())
        d_->DBGrid1->setDataSource(d_->DataSource);
    d_->UltimaDataCarregada = data;
}

// Marks in bold the days of the shown month on which the professional has slots. With soManha only
// the morning counts matter and the w_dias label is left as it was.
void TCad_CPSMed::diasDeAtendimento(bool soManha)
{
    using namespace WS_UNIDADE;
    db::DataSet& pesquisa = *dados_.PesquisaMed;
    const bool tem = pesquisa.active() && !pesquisa.isEmpty();
    std::fill(std::begin(d_->DiasAtendimento), std::end(d_->DiasAtendimento), 0);
    const QDate base = d_->w_Data->selectedDate();
    const int mes = base.month();
    // February always takes 29 days; a day the month does not have is never marked.
    const int dias = (mes == 2) ? 29 : ((mes == 4 || mes == 6 || mes == 9 || mes == 11) ? 30 : 31);
    QString rotulo;
    for (int d = 0; d < 7; ++d) {
        const int n = tem ? contagem(pesquisa, kManha[d]) + (soManha ? 0 : contagem(pesquisa, kTarde[d])) : 0;
        if (n > 0 && !soManha)
            rotulo += QString::fromUtf8(kNomes[d]);
    }
    // A null date clears the formats of all dates, so the marks of the previous professional or
    // month do not remain.
    d_->w_Data->setDateTextFormat(QDate(), QTextCharFormat());
    for (int i = 1; i <= dias; ++i) {
        const QDate dia(base.year(), mes, i);
        if (!dia.isValid())
            continue;
        // Qt numbers Monday as 1, the tables start at 0. With 0 in the Monday morning column and 5
        // in the afternoon one, Mondays are marked when both shifts count and not when soManha is
        // set.
        const int d = dia.dayOfWeek() - 1;
        const int n = tem ? contagem(pesquisa, kManha[d]) + (soManha ? 0 : contagem(pesquisa, kTarde[d])) : 0;
        if (n <= 0)
            continue;
        // Slot i - 1 holds the day number i, and 0 stands for a day without attendance.
        d_->DiasAtendimento[i - 1] = i;
        QTextCharFormat negrito;
        negrito.setFontWeight(QFont::Bold);
        d_->w_Data->setDateTextFormat(dia, negrito);
    }
    if (!soManha)
        d_->w_dias->setText(QStringLiteral("Dias Atendimento:") + rotulo);
}

// The full reload for the date on the calendar: it settles the professional, checks for a holiday,
// loads the agenda, and then refreshes the counters and the patient list. The early returns leave
// the loaded date unchanged.
void TCad_CPSMed::w_DataClick()
{
    using namespace WS_UNIDADE;
    db::DataSet& pesquisa = *dados_.PesquisaMed;
    if (!pesquisa.active())
        pesquisa.open();
    const bool chamadaLigada = d_->TimerChamada && d_->TimerChamada->isActive();
    if (d_->TimerChamada)
        d_->TimerChamada->stop();
    // The destructor restarts the call timer on the way out, whether by an early return, an
    // exception or the normal end, and only if it was running on entry.
    struct Restaura {
        QTimer* t;
        bool ligado;
        ~Restaura()
        {
            if (t && ligado)
                t->start();
        }
    } restaura{d_->TimerChamada, chamadaLigada};

    if (d_->xToLife == QLatin1String("S"))
        pegatolife();
    else if (d_->xSalus == QLatin1String("S"))
        pegaSalus(QStringLiteral("N"));
    if (d_->w_Medicos->currentIndex() < 0) {
        if (pesquisa.isEmpty() || pesquisa.field(QStringLiteral("A_MEDICOS")).asInteger() == 0) {
            ui::Dialogs::information(QStringLiteral("Para prosseguir é necessário\rprimeiro selecionar um Profissional"));
            d_->w_Medicos->setFocus();
            return;
        }
        d_->w_Medicos->setCurrentIndex(d_->w_Medicos->findData(pesquisa.field(QStringLiteral("A_MEDICOS")).asInteger()));
    }
    // Kept before the holiday check, which uses it to put PesquisaMed back and to fill the code
    // box.
    const QVariant anterior = pesquisa.isEmpty() ? QVariant() : pesquisa.field(QStringLiteral("A_MEDICOS")).value();
    if (!d_->medicomarcacao.isEmpty())
        d_->w_Medicos->setCurrentIndex(d_->w_Medicos->findData(d_->medicomarcacao.toInt()));

    const QDate data = d_->w_Data->selectedDate();
    db::DataSet& feriados = *dados_.Feriados;
    if (!feriados.active())
        feriados.open();
    // A holiday does not open its own agenda: after the message the last loaded date is loaded
    // again, if there is one, and the refresh timer restarts.
    if (feriados.locate(QStringLiteral("A_DATA"), QDateTime(data, QTime(0, 0)))) {
        ui::Dialogs::information(QStringLiteral("ATENÇÃO\r") + feriados.field(QStringLiteral("A_NOME")).asString() +
                                 QStringLiteral("\r") + feriados.field(QStringLiteral("MENSAGEM")).asString());
        if (!anterior.isNull())
            pesquisa.locate(QStringLiteral("A_MEDICOS"), anterior);
        d_->w_Codigo->setText(!d_->medicomarcacao.isEmpty() ? d_->medicomarcacao : anterior.toString());
        if (d_->UltimaDataCarregada.isValid())
            carregaAgenda(ProfissionalDaMesa(), d_->UltimaDataCarregada, true, d_->Periodo);
        d_->AtualizaTempo->start();
        return;
    }

    // A failing load is reported once the patient list and the timers are back.
    std::exception_ptr falha;
    try {
        d_->UltimoMedicoAgenda = pesquisa.isEmpty() ? 0 : pesquisa.field(QStringLiteral("A_MEDICOS")).asInteger();
        carregaAgenda(ProfissionalDaMesa(), data, true, d_->Periodo);
        diasDeAtendimento(false);
        d_->Label6->setText(QString::number(dados_.Marcacao->recordCount()));
        db::DataSet& medicos = *dados_.Medicos;
        // Medicos is moved only when it is not already on this professional, since the interval
        // and the starting time below are read from its row.
        if (!medicos.active() || medicos.isEmpty() ||
            medicos.field(QStringLiteral("A_MEDICOS")).asInteger() != d_->UltimoMedicoAgenda)
            dados_.PosicionaNaChave(medicos, d_->UltimoMedicoAgenda);
        if (!medicos.isEmpty()) {
            const int d = data.dayOfWeek() - 1;
            d_->w_D2->setText(QString::number(contagem(pesquisa, kManha[d]) + contagem(pesquisa, kTarde[d])));
            const int manha = contagem(medicos, kIntervaloManha[d]);
            // The morning value is shown when it is at least 1, otherwise the afternoon one: 0 and
            // 15 show 15, while 20 and 15 show 20.
            d_->w_D1->setText(QString::number(manha >= 1 ? manha : contagem(medicos, kIntervaloTarde[d])));
            d_->w_horario->setText(medicos.field(QString::fromLatin1(kInicio[d])).asTime().toString(QStringLiteral("HH:mm")));
        }
    } catch (...) {
        falha = std::current_exception();
    }
    // A separate block, so the patient list is still refreshed when the agenda failed to load. It
    // is reloaded only while its tab is in front.
    try {
        if (d_->PageControl11->currentWidget() == d_->pagListapaciente) {
            d_->ListaPaciente->close();
            CarregaListaPacientes();
            d_->ListaPaciente->open();
        }
    } catch (...) {
        // The first failure is the one reported; a later one does not replace it.
        if (!falha)
            falha = std::current_exception();
    }
    d_->w_Data->setToolTip(QString());
    d_->AtualizaTempo->start();
    if (falha)
        ui::handleException(falha);
}

void TCad_CPSMed::w_MedicosClick()
{
    d_->AtualizaTempo->start();
    const int escolhido = d_->w_Medicos->currentData().toInt();
    // Loads at once if the date or the professional differs from what is loaded. The two fields
    // are set before the load, and PesquisaMed is moved because w_DataClick and escolhePeriodo
    // read their professional from it.
    if (d_->w_Data->selectedDate() != d_->UltimaDataCarregada || escolhido != d_->UltimoMedicoAgenda) {
        d_->UltimaDataCarregada = d_->w_Data->selectedDate();
        d_->UltimoMedicoAgenda = escolhido;
        dados_.PesquisaMed->locate(QStringLiteral("A_MEDICOS"), escolhido);
        d_->w_Codigo->setText(QString::number(escolhido));
        carregaAgenda(escolhido, d_->w_Data->selectedDate(), false, d_->Periodo);
        d_->Label6->setText(QString::number(dados_.Marcacao->recordCount()));
        diasDeAtendimento(true);
    }
    // Runs even when nothing changed. Its load also takes in medicoplantonista and its calendar
    // marks count both shifts, so it replaces the narrower result above.
    w_DataClick();
}

void TCad_CPSMed::w_CodigoChange()
{
    const int i = d_->w_Medicos->findData(d_->w_Codigo->text().trimmed().toInt());
    // Blank text converts to 0, so it is tested apart to keep it from matching an item with code
    // 0. An unknown code passes silently, as it may be half typed; w_CodigoExit reports it.
    if (i >= 0 && !d_->w_Codigo->text().trimmed().isEmpty()) {
        d_->DBGrid1->setVisible(true);
        d_->w_Medicos->setCurrentIndex(i);
    }
}

void TCad_CPSMed::w_CodigoExit()
{
    const QString codigo = d_->w_Codigo->text().trimmed();
    if (codigo.isEmpty())
        return;
    const int i = d_->w_Medicos->findData(codigo.toInt());
    if (i >= 0) {
        d_->w_Medicos->setCurrentIndex(i);
        return;
    }
    // An unknown code is cleared and the focus returns to the box. Leaving it empty is allowed, so
    // the user is not trapped there.
    ui::Dialogs::error(QStringLiteral("Codigo Profissional ") + codigo +
                       QStringLiteral(" não Cadastrado ou não liberado para Atendimento!"));
    d_->w_Codigo->clear();
    d_->w_Codigo->setFocus();
}

// Stores the period first, because later loads by w_DataClick read it from Periodo. The agenda is
// reloaded for the last loaded date, or for the calendar's if nothing was loaded yet.
void TCad_CPSMed::escolhePeriodo(int periodo)
{
    d_->Periodo = periodo;
    d_->OpcaoM1->setChecked(periodo == 0);
    d_->OpcaoM2->setChecked(periodo == 1);
    d_->OpcaoM3->setChecked(periodo == 2);
    const int medico = dados_.PesquisaMed->active() && !dados_.PesquisaMed->isEmpty()
                           ? dados_.PesquisaMed->field(QStringLiteral("A_MEDICOS")).asInteger()
                           : ProfissionalDaMesa();
    carregaAgenda(medico, d_->UltimaDataCarregada.isValid() ? d_->UltimaDataCarregada : d_->w_Data->selectedDate(), false, periodo);
    d_->AtualizaTempo->start();
}

void TCad_CPSMed::OpcaoM1Click() { escolhePeriodo(0); }
void TCad_CPSMed::OpcaoM2Click() { escolhePeriodo(1); }
void TCad_CPSMed::OpcaoM3Click() { escolhePeriodo(2); }

void TCad_CPSMed::DBGrid1Enter()
{
    // Entering the grid loads the agenda if the calendar has moved to a date that is not the
    // loaded one.
    if (d_->w_Data->selectedDate() != d_->UltimaDataCarregada)
        w_DataClick();
}

// The values come from the record Marcacao stands on, so the grid has to have it on the painted
// row; the row argument serves only for the striping. The blocks run from the weakest rule to the
// strongest, each overwriting colours set before it, so their order is the precedence.
void TCad_CPSMed::DBGrid1DrawColumnCell(int row, int column, ui::CellStyle& estilo)
{
    db::DataSet& marc = *dados_.Marcacao;
    const bool impar = (row + 1) % 2 == 1;
    auto texto = [&](const char* c) {
        db::Field* f = marc.findField(QString::fromLatin1(c));
        return f ? f->asString() : QString();
    };
    const QString extra = texto("EXTRA").trimmed();
    const bool ehExtra = extra == QLatin1String("1") || extra == QLatin1String("2");
    QString mudarCor, prioridadeExtra;
    BuscaParametro(QStringLiteral("MudarCorExtra"), mudarCor);
    BuscaParametro(QStringLiteral("PrioridadeExtra"), prioridadeExtra);
    const QColor corExtra = mudarCor != QLatin1String("S")
                                ? QColor(0xFF, 0xFF, 0xD5)
                                : (prioridadeExtra == QLatin1String("S") ? QColor(Qt::green) : QColor(0x40, 0x80, 0x80));
    // The ESTADO column shows its type by text colour and takes no stripe here.
    if (column == 1) {
        const QString t = texto("TIPO");
        estilo.foreground = t == QLatin1String("K") ? QColor(128, 0, 128) : (t == QLatin1String("J") ? QColor(Qt::blue) : QColor(Qt::red));
    } else if (impar) {
        estilo.background = ehExtra ? corExtra : d_->CorLinhaDestaque;
    } else if (ehExtra) {
        estilo.background = QColor(0xFF, 0xFF, 0xE1);
    }
    const int triagem = texto("TRIAGEM").toInt();
    if (column == 3 && triagem > 0) {
        if (!d_->OrdemTriagem) {
            // Set before the reload is queued, so the other triaged cells of the same painting do
            // not queue it again.
            d_->OrdemTriagem = true;
            // Switched after the painting: the next loads of the desk follow it.
            QTimer::singleShot(0, this, ui::guard([this] {
                d_->DBGrid1->setColumnHidden(12, false);
                d_->DBGrid1->setColumnWidth(12, 70);
                if (d_->UltimaDataCarregada.isValid())
                    carregaAgenda(ProfissionalDaMesa(), d_->UltimaDataCarregada, true, d_->Periodo);
            }));
        }
        const QString cor = texto("COR").trimmed();
        if (!cor.isEmpty())
            estilo.foreground = QColor::fromRgb(QRgb(cor.toUInt()));
        estilo.background = impar ? QColor(0x40, 0x80, 0x80) : QColor(0xFF, 0xFF, 0xE1);
    }
    if (texto("CONFIRMADO") == QLatin1String("S")) {
        estilo.foreground = QColor(0, 128, 0);
        // An empty QColor means no background of its own, which takes away the triage fill on the
        // even rows of confirmed appointments.
        estilo.background = ehExtra ? (impar ? corExtra : QColor(0xFF, 0xFF, 0xE1)) : (impar ? d_->CorLinhaDestaque : QColor());
    }
    // Comes last, so an extra appointment keeps these colours even when it is triaged or
    // confirmed.
    if (ehExtra) {
        estilo.foreground = Qt::black;
        estilo.background = mudarCor == QLatin1String("Vermelho") ? QColor(Qt::red) : QColor(0xFF, 0xFF, 0xE1);
    }
}

void TCad_CPSMed::DataSourceDataChange()
{
    db::DataSet& marc = *dados_.Marcacao;
    const db::State s = marc.state();
    // The insert is aborted while the calendar stands before 31 December 2002, which is taken as
    // no date chosen.
    if (s == db::State::Insert && d_->w_Data->selectedDate() < QDate(2002, 12, 31)) {
        ui::Dialogs::information(QStringLiteral("Escolha primeiro uma data"));
        throw db::Abort();
    }
    d_->w_CPS->setEnabled(s == db::State::Browse);
    d_->w_Cadeado1->setEnabled(s == db::State::Browse);
    d_->w_Cadeado2->setEnabled(s == db::State::Browse);
    d_->r_Gravar->setEnabled(s == db::State::Edit || s == db::State::Insert);
    // An empty or closed agenda counts as not attended, so the buttons show.
    const bool atendido = marc.active() && !marc.isEmpty() && marc.field(QStringLiteral("STATUS")).asInteger() == 4;
    if (d_->PageControl11->currentWidget() == d_->TabPacientesMarcados)
        d_->BotaoPausa->setVisible(!atendido);
    // The tests on the current tab leave a button's visibility alone where another page is in
    // charge: the pause button follows this rule on one tab only, the transfer button on all but
    // the patient list.
    if (d_->PageControl11->currentWidget() != d_->pagListapaciente)
        d_->BotaoTransferir->setVisible(!atendido);
}
