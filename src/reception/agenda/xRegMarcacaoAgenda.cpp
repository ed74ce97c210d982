// Loading one professional's day into the shared appointment dataset, the calendar's
// working days and the professional's figures for the chosen weekday.
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTextCharFormat>
#include <QAction>

#include "data/xDados.h"
#include "platform/db/DataSource.h"
#include "platform/db/EngineError.h"
#include "platform/db/Param.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Dialogs.h"
#include "reception/agenda/xRegMarcacao.h"

namespace {

// Prefix of the schedule columns of a weekday (1 Monday .. 7 Sunday).
QString prefixoDoDia(int diaDaSemana)
{
    // The day must be 1 to 7, the range QDate::dayOfWeek() gives for a valid date, because the
    // table is read without a range check. Day 1 reads index 0, "SEGUNDA", and day 7 reads index
    // 6, "DOMINGO".
    static const char* const kDias[] = {"SEGUNDA", "TERCA", "QUARTA", "QUINTA", "SEXTA", "SABADO", "DOMINGO"};
    return QString::fromLatin1(kDias[diaDaSemana - 1]);
}

// The morning interval of Saturday is stored under a misspelt name.
QString colunaIntervaloManha(int diaDaSemana)
{
    return diaDaSemana == 6 ? QStringLiteral("SEBADO3") : prefixoDoDia(diaDaSemana) + QStringLiteral("3");
}

// Reads one shift's count from the professional's current row: for day 1 the column is "SEGUNDA2"
// in the morning and "SEGUNDA2T" in the afternoon. A column the dataset doesn't have counts as 0
// instead of failing.
int contagem(db::DataSet& medicos, int diaDaSemana, bool tarde)
{
    db::Field* f = medicos.findField(prefixoDoDia(diaDaSemana) + (tarde ? QStringLiteral("2T") : QStringLiteral("2")));
    return f ? f->asInteger() : 0;
}

// A weekday is worked when either shift has a count above zero, so a professional with only an
// afternoon still gets the day. The answer is about the row the dataset stands on, so the caller
// must have positioned it.
bool atende(db::DataSet& medicos, int diaDaSemana)
{
    return contagem(medicos, diaDaSemana, false) > 0 || contagem(medicos, diaDaSemana, true) > 0;
}

// The half-day bound: the morning runs up to 13:00 inclusive, the afternoon after it.
const QTime kFimDaManha(13, 0);

}  // namespace

// With nothing selected the combo box returns an invalid QVariant, which converts to 0. That is
// why the callers take any value below 1 as "no professional chosen".
int TRegMarcacao::medicoSelecionado() const
{
    return w_Medicos->currentData().toInt();
}

// Rebuilds the list in the order of PesquisaMed, with the professional's code as item data. The
// selection is kept by code, not by position, so it survives a list that grew or shrank; a
// professional who is no longer in it leaves the box unselected.
void TRegMarcacao::preencheMedicos()
{
    // Must be read before clear(), which drops the selection.
    const int atual = medicoSelecionado();
    w_Medicos->clear();
    for (PesquisaMed->first(); !PesquisaMed->eof(); PesquisaMed->next())
        w_Medicos->addItem(PesquisaMed->field(QStringLiteral("A_NOME")).asString() + QStringLiteral("; ")
                               + PesquisaMed->field(QStringLiteral("A_NOMEGRUPO")).asString(),
                           PesquisaMed->field(QStringLiteral("A_MEDICOS")).asInteger());
    selecionaMedico(atual);
}

// Moves the box and the PesquisaMed row together, since the bold days, the working days and the
// holiday check read that row and not the box. A code missing from the list gives index -1, which
// clears the selection; code 0 leaves the row where it was.
void TRegMarcacao::selecionaMedico(int codigo)
{
    w_Medicos->setCurrentIndex(w_Medicos->findData(codigo));
    if (codigo > 0)
        PesquisaMed->locate(QStringLiteral("A_MEDICOS"), codigo);
}

// Does nothing while Medicos is closed; atualizaFigurasDoDia opens it on the right professional
// when it needs the figures.
void TRegMarcacao::posicionaMedicos(int codigo)
{
    if (Dados->Medicos->active())
        Dados->Medicos->locate(QStringLiteral("A_MEDICOS"), codigo);
}

void TRegMarcacao::aplicaFiltros(QString& condicao)
{
    db::DataSet& m = *Dados->Marcacao;
    if (xExibirMarcacaoTurno == QLatin1String("S") && Ate13->isChecked())
        condicao += QStringLiteral(" AND MARCACAO.HORA <= :FIMDAMANHA");
    if (Apos13->isChecked())
        condicao += QStringLiteral(" AND MARCACAO.HORA > :FIMDAMANHA");
    const bool unidade = ProducaoPorUnidadeAtiva && w_Unidade->currentIndex() >= 0 && CheckBoxUnidade->isChecked();
    if (unidade)
        condicao += QStringLiteral(" AND (MARCACAO.UNIDADENEGOCIO = :UNIDADENEGOCIO)");
    const bool procedimento = ProducaoPorUnidadeAtiva && CheckBoxProc->isChecked();
    if (procedimento)
        condicao += QStringLiteral(" AND (MARCACAO.CODIGOAMB = :PROCEDIMENTO)");
    m.sql().setLine(4, condicao);
    // Both halves share this one parameter, and it is in the text only when a half was chosen,
    // hence the lookup that may find nothing.
    if (db::Param* p = m.params().find(QStringLiteral("FIMDAMANHA")))
        p->setValue(kFimDaManha);
    if (unidade)
        m.param(QStringLiteral("UNIDADENEGOCIO")).setValue(w_Unidade->currentData());
    if (procedimento)
        m.param(QStringLiteral("PROCEDIMENTO")).setValue(DBLookupComboBoxProc->currentData().toString());
}

// Writes the agenda's WHERE line and its values from AgendaMedico and AgendaData, so both must be
// set before the call. It neither closes nor opens Marcacao: the callers close it first and open
// it afterwards. With comProcedimento false, x_procedimento is ignored and the whole day is
// loaded.
void TRegMarcacao::escreveCondicao(bool comProcedimento)
{
    db::DataSet& m = *Dados->Marcacao;
    QString condicao = QStringLiteral("WHERE MARCACAO.A_MEDICOS = :A_MEDICOS AND MARCACAO.DATA = :DATA");
    const bool procedimento = comProcedimento && !x_procedimento.isEmpty();
    if (procedimento)
        condicao += QStringLiteral(" AND MARCACAO.GRUPOSUS = :GRUPOSUS AND MARCACAO.CODIGOAMB = :CODIGOAMB");
    aplicaFiltros(condicao);
    m.param(QStringLiteral("A_MEDICOS")).setValue(AgendaMedico);
    m.param(QStringLiteral("DATA")).setValue(AgendaData);
    if (procedimento) {
        // x_procedimento holds the group and the code joined together: "0112345678" gives GRUPOSUS
        // "01" and CODIGOAMB "12345678".
        m.param(QStringLiteral("GRUPOSUS")).setValue(x_procedimento.left(2));
        m.param(QStringLiteral("CODIGOAMB")).setValue(x_procedimento.mid(2, 8));
    }
}

// Runs in three steps: narrow the professionals to the chosen unit when asked to, load the agenda
// if the date, professional or unit calls for it, and hand over to w_DataClick, which refreshes
// the rest of the day. An Abort thrown there passes through to the caller.
void TRegMarcacao::w_MedicosExit(bool deUnidade)
{
    bool tomouUnidade = false;
    if (ProducaoPorUnidadeAtiva && deUnidade && CheckBoxUnidade->isChecked() && w_Unidade->currentIndex() >= 0) {
        tomouUnidade = true;
        const QVariant unidade = w_Unidade->currentData();
        w_CodUnidade->setText(unidade.toString());
        PesquisaMed->close();
        if (CheckBoxProc->isChecked() && DBLookupComboBoxProc->currentIndex() >= 0) {
            PesquisaMed->sql().setLine(3, QStringLiteral(" AND M.A_MEDICOS IN (SELECT DISTINCT(A_MEDICOS) FROM MARCACAO "
                                                         "WHERE CODIGOAMB = :PROCEDIMENTO AND UNIDADENEGOCIO = :UNIDADE)"));
            PesquisaMed->param(QStringLiteral("PROCEDIMENTO")).setValue(DBLookupComboBoxProc->currentData().toString());
        } else {
            PesquisaMed->sql().setLine(3, QStringLiteral(" AND M.A_MEDICOS IN (SELECT DISTINCT(A_MEDICOS) FROM MARCACAO "
                                                         "WHERE UNIDADENEGOCIO = :UNIDADE)"));
        }
        PesquisaMed->param(QStringLiteral("UNIDADE")).setValue(unidade);
        PesquisaMed->open();
        // No professional matches the unit: after the warning the restriction is removed and the
        // search reopened, so the list is not left empty because of the unit.
        if (PesquisaMed->recordCount() == 0) {
            ui::Dialogs::warning(QStringLiteral("A unidade selecionada não possui médicos cadastrados!"));
            PesquisaMed->close();
            PesquisaMed->sql().setLine(3, QString());
            PesquisaMed->open();
        }
        // The last professional of the list becomes the selected one. The code is taken before
        // preencheMedicos, which walks the dataset and may leave it on another row.
        PesquisaMed->last();
        const int ultimo = PesquisaMed->field(QStringLiteral("A_MEDICOS")).asInteger();
        preencheMedicos();
        selecionaMedico(ultimo);
    }
    const int medico = medicoSelecionado();
    // The code box shows the professional picked from the list, also when his agenda is the
    // one already loaded: the save of an appointment takes him from there.
    if (medico > 0 && w_Codigo->text().trimmed() != QString::number(medico))
        w_Codigo->setText(QString::number(medico));
    // Taking a unit forces a reload even for the same date and professional, because the agenda's
    // condition may now carry a different unit.
    const bool mesmaAgenda = w_Data->selectedDate() == AgendaData && medico == AgendaMedico && !tomouUnidade;
    if (!mesmaAgenda && medico > 0) {
        // These two record which agenda is loaded. They are set before escreveCondicao, which
        // takes its parameter values from them, and they are what w_DataClick compares to decide
        // whether to load again.
        AgendaData = w_Data->selectedDate();
        AgendaMedico = medico;
        posicionaMedicos(medico);
        IndicaProfissionalNaCasa(w_Codigo->text());
        Dados->Marcacao->close();
        escreveCondicao(true);
        Dados->Marcacao->open();
        if (!DBGrid1->dataSource())
            DBGrid1->setDataSource(DataSource);
        // Both shifts count, and the day's figures follow at once: the date path that runs
        // next finds this agenda loaded and recomputes nothing.
        recalculaDiasEmNegrito();
        atualizaDiasTrabalho();
        atualizaFigurasDoDia();
    }
    w_DataClick();
}

// Reloads the agenda and the professional's figures only when the date or the professional differs
// from the loaded ones. The banner, the presence of the professional, the booked count, the
// sessions and the holiday check are refreshed on every call that gets past the selection test.
void TRegMarcacao::w_DataClick()
{
    if (w_Medicos->currentIndex() < 0) {
        ui::Dialogs::information(QStringLiteral("Para prosseguir a marcação é necessário\rprimeiro selecionar um Profissional"));
        w_Medicos->setFocus();
        // Abort leaves the whole action, so a caller such as w_MedicosExit or Timer1Timer doesn't
        // carry on without a professional.
        throw db::Abort();
    }
    escreveBanner();
    DBGrid1->show();
    const int medico = medicoSelecionado();
    if (w_Data->selectedDate() != AgendaData || medico != AgendaMedico) {
        AgendaData = w_Data->selectedDate();
        AgendaMedico = medico;
        posicionaMedicos(medico);
        db::DataSet& m = *Dados->Marcacao;
        // The bound controls are held off while the dataset closes, reopens and jumps to its last
        // row, so the grid doesn't follow the intermediate states.
        m.disableControls();
        m.close();
        escreveCondicao(true);
        m.open();
        m.last();
        m.enableControls();
        if (!DBGrid1->dataSource())
            DBGrid1->setDataSource(DataSource);
        recalculaDiasEmNegrito();
        atualizaDiasTrabalho();
        atualizaFigurasDoDia();
    }
    IndicaProfissionalNaCasa(w_Codigo->text());
    reabreQtdeMarcada();
    // The sessions are reloaded for the new date only if they were already open; FormActivate
    // decides whether they are open at all.
    if (MarcaSessoes && MarcaSessoes->active()) {
        MarcaSessoes->close();
        MarcaSessoes->param(QStringLiteral("DATA")).setValue(AgendaData);
        MarcaSessoes->open();
    }
    // Kept last because it may hide the grid and throw, and the steps above must have been done by
    // then.
    feriado();
}

// Tells whether the selected date is a holiday that concerns this professional, one whose AMB is
// "S". If it is and xMarcacaoFeriado is not "S", the method doesn't return: it hides the grid,
// clears Panel4 and throws Abort. A return of true therefore means a holiday on which booking may
// go on.
bool TRegMarcacao::feriado()
{
    db::DataSet& f = *Dados->Feriados;
    if (!f.active())
        f.open();
    // The search value is a date with time, so the selected day is turned into its midnight.
    if (!f.locate(QStringLiteral("A_DATA"), QDateTime(w_Data->selectedDate(), QTime(0, 0))))
        return false;
    if (PesquisaMed->field(QStringLiteral("AMB")).asString() != QLatin1String("S"))
        return false;
    ui::Dialogs::information(QStringLiteral("ATENÇÃO\rFeriado:") + f.field(QStringLiteral("A_NOME")).asString()
                             + QStringLiteral("\r") + f.field(QStringLiteral("MENSAGEM")).asString());
    DBGrid1->setFocus();
    if (xMarcacaoFeriado != QLatin1String("S")) {
        DBGrid1->hide();
        Panel4->clear();
        throw db::Abort();
    }
    return true;
}

// Counts the appointments booked for the loaded agenda, using the same unit and procedure
// conditions as aplicaFiltros. The half-day choice is not applied here, so the figure covers both
// halves even when the grid shows one.
void TRegMarcacao::reabreQtdeMarcada()
{
    QString filtros;
    if (ProducaoPorUnidadeAtiva && w_Unidade->currentIndex() >= 0 && CheckBoxUnidade->isChecked())
        filtros += QStringLiteral(" AND UNIDADENEGOCIO = :UNIDADENEGOCIO");
    if (ProducaoPorUnidadeAtiva && CheckBoxProc->isChecked())
        filtros += QStringLiteral(" AND CODIGOAMB = :PROCEDIMENTO");
    QtdeMarcada->close();
    // Written even when empty, which removes the filters of the previous count. The two lookups
    // below then find a parameter only if its filter is in the text.
    QtdeMarcada->sql().setLine(2, filtros);
    QtdeMarcada->param(QStringLiteral("DATA")).setValue(AgendaData);
    QtdeMarcada->param(QStringLiteral("A_MEDICOS")).setValue(AgendaMedico);
    if (db::Param* p = QtdeMarcada->params().find(QStringLiteral("UNIDADENEGOCIO")))
        p->setValue(w_Unidade->currentData());
    if (db::Param* p = QtdeMarcada->params().find(QStringLiteral("PROCEDIMENTO")))
        p->setValue(DBLookupComboBoxProc->currentData().toString());
    QtdeMarcada->open();
    DBText6->setText(QtdeMarcada->field(QStringLiteral("QTDE")).asString());
}

// Marks the worked days of the month on display, not of the selected date. Slot dia - 1 holds the
// day's own number when it is worked and 0 otherwise: a worked 15th puts 15 in index 14.
// PesquisaMed must already stand on the loaded professional.
void TRegMarcacao::recalculaDiasEmNegrito()
{
    DiasAtendimentoMes.fill(0);
    const QDate inicio(w_Data->yearShown(), w_Data->monthShown(), 1);
    // A null date clears the formats of all dates, so the bold days of the previous month or
    // professional go away first.
    w_Data->setDateTextFormat(QDate(), QTextCharFormat());
    QTextCharFormat negrito;
    negrito.setFontWeight(QFont::Bold);
    for (int dia = 1; dia <= inicio.daysInMonth(); ++dia) {
        const QDate d(inicio.year(), inicio.month(), dia);
        if (AgendaMedico > 0 && atende(*PesquisaMed, d.dayOfWeek())) {
            DiasAtendimentoMes[size_t(dia - 1)] = dia;
            w_Data->setDateTextFormat(d, negrito);
        }
    }
}

// The range test comes first, as it protects the index. Days past the end of a short month hold 0
// and so answer false.
bool TRegMarcacao::DiaEmNegrito(int dia) const
{
    return dia >= 1 && dia <= 31 && DiasAtendimentoMes[size_t(dia - 1)] == dia;
}

// Lists the worked weekdays from Monday to Sunday: counts on Monday and Wednesday alone give "Seg
// Qua".
void TRegMarcacao::atualizaDiasTrabalho()
{
    static const char* const kNomes[] = {"Seg", "Ter", "Qua", "Qui", "Sex", "Sáb", "Dom"};
    QStringList dias;
    for (int d = 1; d <= 7; ++d)
        if (atende(*PesquisaMed, d))
            dias << QString::fromUtf8(kNomes[d - 1]);
    w_dias->setText(dias.join(u' '));
}

// Shows the figures of the weekday on which AgendaData falls, taken from Medicos and not from the
// search list.
void TRegMarcacao::atualizaFigurasDoDia()
{
    db::DataSet& medicos = *Dados->Medicos;
    if (!medicos.active() || medicos.field(QStringLiteral("A_MEDICOS")).asInteger() != AgendaMedico) {
        medicos.close();
        medicos.sql().setLine(1, QStringLiteral("WHERE A_MEDICOS = :A_MEDICOS"));
        medicos.param(QStringLiteral("A_MEDICOS")).setValue(AgendaMedico);
        medicos.open();
    }
    const int d = AgendaData.dayOfWeek();
    const QString p = prefixoDoDia(d);
    auto valor = [&](const QString& nome) {
        db::Field* f = medicos.findField(nome);
        return f ? f->asInteger() : 0;
    };
    w_D2->setText(QString::number(valor(p + QStringLiteral("2")) + valor(p + QStringLiteral("2T"))));
    // The morning interval wins when it is at least 1, otherwise the afternoon's is shown: 0 and
    // 15 give 15, 20 and 15 give 20.
    const int manha = valor(colunaIntervaloManha(d));
    w_D1->setText(QString::number(manha >= 1 ? manha : valor(p + QStringLiteral("3T"))));
    db::Field* inicio = medicos.findField(p + QStringLiteral("H"));
    // Five characters keep hours and minutes, so "08:00:00" becomes "08:00".
    w_horario->setText(inicio ? inicio->asString().left(5) : QString());
}

// Covers the user who changes the date or professional and goes straight into the grid. It reloads
// the rows only, without the procedure condition, and leaves the figures and bold days alone; an
// agenda that is already loaded is not read again.
void TRegMarcacao::DBGrid1Enter()
{
    if (medicoSelecionado() < 1) {
        ui::Dialogs::information(QStringLiteral("É necessário selecionar um Profissional"));
        w_Codigo->setFocus();
        return;
    }
    if (w_Data->selectedDate() == AgendaData && medicoSelecionado() == AgendaMedico)
        return;
    AgendaData = w_Data->selectedDate();
    AgendaMedico = medicoSelecionado();
    posicionaMedicos(AgendaMedico);
    Dados->Marcacao->close();
    escreveCondicao(false);
    Dados->Marcacao->open();
}

// Resolves a typed code through the same path as a choice from the list. An empty box, or the code
// of the professional already selected, ends here, so just passing through the box costs no query.
void TRegMarcacao::w_CodigoExit()
{
    const QString codigo = w_Codigo->text().trimmed();
    if (codigo.isEmpty() || codigo.toInt() == medicoSelecionado())
        return;
    // The unit's restriction is dropped first, so a professional outside the chosen unit can still
    // be found by code.
    PesquisaMed->close();
    PesquisaMed->sql().setLine(3, QString());
    PesquisaMed->open();
    preencheMedicos();
    if (PesquisaMed->locate(QStringLiteral("A_MEDICOS"), codigo.toInt())) {
        selecionaMedico(codigo.toInt());
        w_MedicosExit();
    } else {
        ui::Dialogs::information(QStringLiteral("Profissional não Cadastrado!"));
        w_Codigo->clear();
        w_Codigo->setFocus();
    }
}

// A code that matches no unit leaves the current unit selected, without a message. Text that is
// not a number is looked up as 0.
void TRegMarcacao::w_CodUnidadeExit()
{
    const int indice = w_Unidade->findData(w_CodUnidade->text().trimmed().toInt());
    if (indice >= 0)
        w_Unidade->setCurrentIndex(indice);
}
