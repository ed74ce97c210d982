// The professional and the day whose bookings the grid holds, and the calendar's bold days.
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QTextCharFormat>

#include "core/xParametros.h"
#include "data/xDados.h"
#include "inpatient/surgery/xMarcacaoCirurgica.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Dialogs.h"

// Gives 0 when nothing is selected or when the entry's data is not a number, so callers test for a
// value above 0 before they use it as a code.
int TMarcacCirurgica::MedicoEscolhido() const
{
    return cbMedico->currentIndex() >= 0 ? cbMedico->currentData().toInt() : 0;
}

void TMarcacCirurgica::edMedicoExit()
{
    const QString texto = edMedico->text().trimmed();
    if (texto.isEmpty())
        return;
    bool ok = false;
    const int codigo = texto.toInt(&ok);
    // Text that is not a number is treated like a code that is not in the list: both give -1.
    // Index 0 is refused too, so the first entry of the combo cannot be reached by typing a code.
    const int i = ok ? cbMedico->findData(codigo) : -1;
    if (i <= 0) {
        ui::Dialogs::information(QStringLiteral("Profissional não Cadastrado!"));
        edMedico->setFocus();
        return;
    }
    cbMedico->setCurrentIndex(i);
    // Called directly because setting the combo to the index it already has emits no change
    // signal, and typing the same code again must still refresh the panel.
    cbMedicoChange();
}

// Brings everything that depends on the professional into line: the code and group fields, the
// marked days, the weekly hours and then the bookings of the day. The marks are read before
// CalculaDias, which only draws what the two lists hold.
void TMarcacCirurgica::cbMedicoChange()
{
    const int medico = MedicoEscolhido();
    edMedico->setText(medico > 0 ? QString::number(medico) : QString());
    if (medico > 0 && ListaMedicos->active() && ListaMedicos->locate(QStringLiteral("A_MEDICOS"), medico)) {
        edGrupo->setText(ListaMedicos->field(QStringLiteral("GRUPO")).asString());
        edDescrGrupo->setText(ListaMedicos->field(QStringLiteral("NOMEGRUPO")).asString());
    }
    if (medico > 0 && Dados && Dados->conexoes().Fatura) {
        db::Database& banco = *Dados->conexoes().Fatura;
        const QDate mes = Calendario->selectedDate();
        DiasMarcados = DiasComMarcacao(banco, Dados->conexoes().TransFatura, medico, mes);
        DiasCirurgia = DiasDeCirurgia(LeHorasCirurgia(banco, Dados->conexoes().TransFatura, medico), mes,
                                      Manha->isChecked(), Tarde->isChecked());
    } else {
        // With no professional or no connection both lists are emptied, so CalculaDias takes away
        // the bold days of the previous choice.
        DiasMarcados = {};
        DiasCirurgia = {};
    }
    CalculaDias();
    MostraHorasProfissional();
    CarregaDia();
}

// The two lists know days only by their number, so the year and month must be compared first. With
// March shown, 2 April is refused here even if day 2 is marked for March.
bool TMarcacCirurgica::DiaEmNegrito(const QDate& dia) const
{
    return dia.isValid() && dia.year() == Calendario->yearShown() && dia.month() == Calendario->monthShown() &&
           (DiaConta(DiasMarcados, dia.day()) || DiaConta(DiasCirurgia, dia.day()));
}

// The calendar's bold days: the booked days and the surgery days of the month shown.
void TMarcacCirurgica::CalculaDias()
{
    // A null date clears the formats of all dates. Without this, days made bold for an earlier
    // professional would stay bold.
    Calendario->setDateTextFormat(QDate(), QTextCharFormat());
    const QDate primeiro(Calendario->yearShown(), Calendario->monthShown(), 1);
    QTextCharFormat negrito;
    negrito.setFontWeight(QFont::Bold);
    for (int d = 1; d <= primeiro.daysInMonth(); ++d) {
        const QDate dia(primeiro.year(), primeiro.month(), d);
        if (DiaEmNegrito(dia))
            Calendario->setDateTextFormat(dia, negrito);
    }
}

// Shows the morning and afternoon hour for each of the seven days. The structure starts empty, so
// without a professional or a connection all fourteen fields are blanked rather than left with old
// hours.
void TMarcacCirurgica::MostraHorasProfissional()
{
    const int medico = MedicoEscolhido();
    HorasCirurgiaSemana h;
    if (medico > 0 && Dados && Dados->conexoes().Fatura)
        h = LeHorasCirurgia(*Dados->conexoes().Fatura, Dados->conexoes().TransFatura, medico);
    for (int i = 0; i < 7; ++i) {
        HorasManha[i]->setText(h.manha[i].isValid() ? h.manha[i].toString(QStringLiteral("hh:mm")) : QString());
        HorasTarde[i]->setText(h.tarde[i].isValid() ? h.tarde[i].toString(QStringLiteral("hh:mm")) : QString());
    }
}

void TMarcacCirurgica::CalendarioClick()
{
    CarregaDia();
}

// Loads the bookings and the room map for the selected day and professional. DiaCarregado and
// MedicoCarregado record what the grid holds and change only after the holiday check has passed.
void TMarcacCirurgica::CarregaDia()
{
    const int medico = MedicoEscolhido();
    if (medico <= 0) {
        ui::Dialogs::information(QStringLiteral("Para prosseguir a marcação é necessário\r"
                                                "primeiro selecionar um Profissional"));
        cbMedico->setFocus();
        return;
    }
    const QDate dia = Calendario->selectedDate();
    // The same day and professional are not loaded twice. A second click then neither asks the
    // holiday table again nor closes the dataset under a booking being edited.
    if (dia == DiaCarregado && medico == MedicoCarregado && MarcaCirurgia->active())
        return;
    QString feriado;
    BuscaParametro(QStringLiteral("MarcaCirFeriado"), feriado);
    // Holidays are looked up only when the parameter is exactly "N". With any other value, or
    // none, the day loads like a normal one.
    if (feriado == QLatin1String("N") && Dados && Dados->conexoes().Fatura) {
        db::Statement st(*Dados->conexoes().Fatura, Dados->conexoes().TransFatura);
        st.setSql(QStringLiteral("SELECT A_NOME, MENSAGEM FROM FERIADO WHERE CAST(A_DATA AS DATE) = :DIA"));
        st.param(QStringLiteral("DIA")).setValue(dia);
        st.execute();
        if (st.next()) {
            const QString nome = st.value(0).toString();
            const QString mensagem = st.value(1).toString();
            // Both texts are copied out first, so the query can be closed before the message waits
            // for the user.
            st.close();
            ui::Dialogs::information(QStringLiteral("ATENÇÃO\r") + nome + QStringLiteral("\r") + mensagem);
            // The grid stays on the loaded day, and so does the calendar, so that a booking
            // included next takes the day the grid shows.
            Calendario->blockSignals(true);
            // With its signals blocked the calendar does not announce this change, so no handler
            // runs again for a date the user did not pick.
            Calendario->setSelectedDate(DiaCarregado);
            Calendario->blockSignals(false);
            // If the first day chosen is a holiday nothing is open yet, so the dataset is opened
            // with the loaded values as they stand.
            if (!MarcaCirurgia->active())
                ReabreMarcacoes();
            return;
        }
        st.close();
    }
    // Set before the two calls below, which take their parameters from these members and not from
    // the calendar.
    DiaCarregado = dia;
    MedicoCarregado = medico;
    ReabreMarcacoes();
    ReabreMapa();
}

// Runs the booking query again for the loaded professional and day, and leaves the cursor on the
// last booking. Without a database it returns with the dataset still as it was, so callers that
// need it open must check.
void TMarcacCirurgica::ReabreMarcacoes()
{
    if (!MarcaCirurgia->database())
        return;
    MarcaCirurgia->close();
    MarcaCirurgia->param(QStringLiteral("A_MEDICOS")).setValue(MedicoCarregado);
    MarcaCirurgia->param(QStringLiteral("DATA")).setValue(DiaCarregado);
    MarcaCirurgia->open();
    MarcaCirurgia->last();
    // The grid gets its source only once the dataset has been opened, and just the first time.
    if (!GradeDia->dataSource())
        GradeDia->setDataSource(xMarcaCirurgia.get());
}

// The room map depends on the day alone, so the professional is not among its parameters.
void TMarcacCirurgica::ReabreMapa()
{
    if (!MapaSalas->database())
        return;
    MapaSalas->close();
    MapaSalas->param(QStringLiteral("DATA")).setValue(DiaCarregado);
    MapaSalas->open();
}

void TMarcacCirurgica::GradeDiaEnter()
{
    const int medico = MedicoEscolhido();
    if (medico <= 0) {
        ui::Dialogs::information(QStringLiteral("Primeiro Selecione o Profissional"));
        edMedico->setFocus();
        return;
    }
    // Entering the grid compares the calendar and the combo with what is loaded and reopens only
    // on a difference, so a booking in progress for the same pair is not disturbed.
    if (Calendario->selectedDate() != DiaCarregado || medico != MedicoCarregado) {
        DiaCarregado = Calendario->selectedDate();
        MedicoCarregado = medico;
        ReabreMarcacoes();
    }
}

void TMarcacCirurgica::GradeMedicosDblClick()
{
    PageControl1->setCurrentWidget(TabMarcacao);
    if (!SelecaoMedicos->active() || SelecaoMedicos->isEmpty())
        return;
    const int medico = SelecaoMedicos->field(QStringLiteral("A_MEDICOS")).asInteger();
    if (medico != MedicoCarregado || Calendario->selectedDate() != DiaCarregado) {
        const int i = cbMedico->findData(medico);
        if (i < 0) {
            // A professional found in the selection but not in the combo is added with the code as
            // item data, because MedicoEscolhido reads the code from there. If 57 is missing, it
            // becomes the last entry and MedicoEscolhido then returns 57.
            cbMedico->addItem(SelecaoMedicos->field(QStringLiteral("A_NOME")).asString(), medico);
            cbMedico->setCurrentIndex(cbMedico->count() - 1);
        } else {
            cbMedico->setCurrentIndex(i);
        }
        edMedico->setText(QString::number(medico));
        MedicoCarregado = medico;
        DiaCarregado = Calendario->selectedDate();
        ReabreMarcacoes();
    }
    GradeDia->setFocus();
}

void TMarcacCirurgica::EscolheDaAgenda(int medico, const QDate& dia)
{
    if (medico <= 0 || !dia.isValid())
        return;
    PageControl1->setCurrentWidget(TabMarcacao);
    // The date goes first: edMedicoExit leads through cbMedicoChange, which reads the selected
    // date for the month's marks and loads the day. The closing CarregaDia returns at once when
    // that pair is already loaded.
    Calendario->setSelectedDate(dia);
    edMedico->setText(QString::number(medico));
    edMedicoExit();
    CarregaDia();
}
