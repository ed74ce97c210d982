// The day's agenda of the desk's professional on the shared appointments dataset: its
// condition line (index 4) carries the professional and the date as bound values.
#include <QCalendarWidget>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTimer>

#include "consultation/xCad_CPSMed.h"
#include "data/xDados.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/util/IniFile.h"

// Adds the agenda's columns in the order of the table below. The age column depends on
// xExibirIdadeCompletaMarc: "S" shows IdadeTexto at width 50, anything else shows Idade at width
// 65.
void TCad_CPSMed::montaColunasAgenda()
{
    const bool idadeCompleta = xExibirIdadeCompletaMarc == QLatin1String("S");
    const struct {
        const char* campo;
        const char* titulo;
        int largura;
    } colunas[] = {
        {"Contax", "nº", 30},
        {"ESTADO", "", 20},
        {"STATUS", "", 24},
        {"HORA", "Hora", 50},
        {"CODIGOPAC", "Cod. Pac.", 70},
        {"PACIENTE", "Paciente", 220},
        {idadeCompleta ? "IdadeTexto" : "Idade", idadeCompleta ? "Idade Comp." : "Idade", idadeCompleta ? 50 : 65},
        {"A_NOME", "Nome Convênio", 120},
        {"CIDADE", "Cidade", 100},
        {"TRABALHO", "Profissão", 100},
        {"OBSERVACAO", "Observação", 150},
        {"Leito", "Leito", 60},
        {"TRIAGEMDESC", "Triagem", 70},
        {"SOLICITANTE", "Solicitante", 120},
    };
    // Titles hold accented letters and are decoded as UTF-8; the field names are plain ASCII, for
    // which Latin-1 is enough.
    for (const auto& c : colunas)
        DBGrid1->addColumn(QString::fromLatin1(c.campo), QString::fromUtf8(c.titulo), c.largura);
}

// Reloads the shared appointments dataset for one professional and one day. It stops the refresh
// timer so that no refresh falls into the reload, and leaves it stopped: starting it again is up
// to the caller, as w_DataClick does.
void TCad_CPSMed::carregaAgenda(int medico, const QDate& data)
{
    db::DataSet& marc = *dados_.Marcacao;
    marc.disableControls();
    AtualizaTempo->stop();
    try {
        marc.close();
        // "0" or blank means no doctor on duty. With medico 12 and medicoplantonista "30" the day
        // shows the appointments of both 12 and 30; with "0" only those of 12.
        if (medicoplantonista != QLatin1String("0") && !medicoplantonista.trimmed().isEmpty()) {
            marc.sql().setLine(4, QStringLiteral("WHERE (MARCACAO.A_MEDICOS = :A_MEDICOS OR MARCACAO.A_MEDICOS = "
                                                 ":PLANTONISTA) AND MARCACAO.DATA = :DATA"));
            // PLANTONISTA exists only in this form of the condition, so it is set here, after the
            // line that brings it in.
            marc.param(QStringLiteral("PLANTONISTA")).setValue(medicoplantonista.trimmed().toInt());
        } else {
            marc.sql().setLine(4, QStringLiteral("WHERE MARCACAO.A_MEDICOS = :A_MEDICOS AND MARCACAO.DATA = :DATA"));
        }
        marc.param(QStringLiteral("A_MEDICOS")).setValue(medico);
        // DATA is compared by equality, so the day is passed as midnight.
        marc.param(QStringLiteral("DATA")).setValue(QDateTime(data, QTime(0, 0)));
        marc.open();
    } catch (...) {
        // The controls are enabled again on failure too, or everything bound to the dataset would
        // stay frozen.
        marc.enableControls();
        throw;
    }
    marc.enableControls();
    if (!DBGrid1->dataSource())
        DBGrid1->setDataSource(DataSource);
    // Reached only after a successful open, so the holiday branch of w_DataClick falls back to a
    // day that did load.
    UltimaDataCarregada = data;
}

void TCad_CPSMed::w_DataClick()
{
    db::DataSet& pesquisa = *dados_.PesquisaMed;
    if (w_Medicos->currentIndex() < 0) {
        // With nothing selected in the list, the professional of the current PesquisaMed row is
        // taken; a code of 0 counts as none.
        if (!pesquisa.active() || pesquisa.isEmpty() || pesquisa.field(QStringLiteral("A_MEDICOS")).asInteger() == 0) {
            ui::Dialogs::information(QStringLiteral("Para prosseguir é necessário\rprimeiro selecionar um Profissional"));
            w_Medicos->setFocus();
            return;
        }
        w_Medicos->setCurrentIndex(w_Medicos->findData(pesquisa.field(QStringLiteral("A_MEDICOS")).asInteger()));
    }
    const QDate data = w_Data->selectedDate();
    db::DataSet& feriados = *dados_.Feriados;
    if (!feriados.active())
        feriados.open();
    // A successful locate also moves to the holiday's row, from which the name and message are
    // then read.
    if (feriados.locate(QStringLiteral("A_DATA"), QDateTime(data, QTime(0, 0)))) {
        ui::Dialogs::information(QStringLiteral("ATENÇÃO\r") + feriados.field(QStringLiteral("A_NOME")).asString() +
                                 QStringLiteral("\r") + feriados.field(QStringLiteral("MENSAGEM")).asString());
        // A holiday's agenda is not loaded; the last loaded day is read again instead. Before any
        // load the date is invalid and nothing is read.
        if (UltimaDataCarregada.isValid())
            carregaAgenda(ProfissionalDaMesa(), UltimaDataCarregada);
        AtualizaTempo->start();
        return;
    }
    carregaAgenda(ProfissionalDaMesa(), data);
    LabelQuantidade->setText(QStringLiteral("Quant. Marcada: %1").arg(dados_.Marcacao->recordCount()));
    // The patient list is queried again only while its page is in front. It is closed before its
    // parameters change, so that the open runs with the new values.
    if (PageControl11->currentWidget() == pagListapaciente) {
        ListaPaciente->close();
        ListaPaciente->param(QStringLiteral("MEDRESP")).setValue(ProfissionalDaMesa());
        ListaPaciente->param(QStringLiteral("DATA")).setValue(QDateTime(data, QTime(0, 0)));
        ListaPaciente->open();
    }
    AtualizaTempo->start();
}
