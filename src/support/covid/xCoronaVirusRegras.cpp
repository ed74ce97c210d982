// The notification form's rules: the inclusion and change steps, the patient's fields
// stored with the notification, the shared attendance following the row, the occupation,
// the attendance pickers, the dates, the countries, the audit, the chart and the print.
#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

#include "core/xMostraAuditoria.h"
#include "data/consulta/pickers/xConsultaAPac.h"
#include "data/agenda/xAgendaComum.h"
#include "data/consulta/xConsulta.h"
#include "data/xDados.h"
#include "data/xMapaOcupacao.h"
#include "platform/db/Statement.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Modal.h"
#include "platform/ui/SeriesChart.h"
#include "printing/xCabecalhoModelos.h"
#include "support/covid/xCodigosCovid.h"
#include "support/covid/xCoronaVirus.h"
#include "support/covid/xficha_covid.h"

namespace {
namespace WS_UNIDADE {

bool editando(const db::DataSet& ds)
{
    return ds.state() == db::State::Edit || ds.state() == db::State::Insert;
}

bool navegandoComLinha(const db::DataSet& ds)
{
    return ds.active() && ds.state() == db::State::Browse && !ds.isEmpty();
}

}  // namespace WS_UNIDADE
}  // namespace

void TCoronaVirus::FormActivate()
{
    const modelosdoc::Direitos d = modelosdoc::DireitosDoProgramaAtual();
    setRights(d.incluir, d.alterar, d.excluir);
    if (!covid->active())
        covid->open();
}

bool TCoronaVirus::pacienteEmEdicao() const
{
    return Dados->Paciente->active() && WS_UNIDADE::editando(*Dados->Paciente);
}

void TCoronaVirus::include()
{
    PageControl->setCurrentWidget(TabCadastro);
    Abas->setCurrentIndex(0);
    ui::EntryForm::include();
    CodigoCPS->setFocus();
}

void TCoronaVirus::change()
{
    PageControl->setCurrentWidget(TabCadastro);
    ui::EntryForm::change();
}

void TCoronaVirus::confirm()
{
    const bool incluindo = covid->state() == db::State::Insert;
    ui::EntryForm::confirm();
    if (incluindo && covid->state() == db::State::Browse)
        covid->first();
}

void TCoronaVirus::cancel()
{
    ui::EntryForm::cancel();
    if (!WS_UNIDADE::editando(*covid) && pacienteEmEdicao())
        Dados->Paciente->cancel();
    mostraPais();
}

void TCoronaVirus::updateButtons()
{
    ui::EntryForm::updateButtons();
    if (!covid || !Auditoria)
        return;
    namespace d = WS_UNIDADE;
    const bool navegando = covid->active() && covid->state() == db::State::Browse;
    const bool editando = covid->active() && d::editando(*covid);
    Auditoria->setEnabled(navegando && !covid->isEmpty());
    Imprimir->setEnabled(navegando && !covid->isEmpty());
    BuscaMapa->setEnabled(bool(MostraMapaOcupacao()));
    // The patient's fields change only with the notification, so that its "Confirmar" or
    // "NaoConfirmar" decides them.
    for (const char* c : {"COR", "SEXO", "ETNIA"})
        if (auto* controle = dynamic_cast<ui::DataControl*>(Campos.value(QString::fromLatin1(c))))
            controle->setDataReadOnly(!editando);
    PaisOrigem->setEnabled(editando);
}

void TCoronaVirus::AtualizaRegistro()
{
    if (!covid->active() || (covid->isEmpty() && covid->state() == db::State::Browse))
        return;
    const db::Field& atendimento = covid->field(QStringLiteral("CODIGOCPS"));
    if (atendimento.isNull())
        return;
    const int codigocps = atendimento.asInteger();
    db::DataSet& cps1 = *Dados->CPS1;
    const bool outro = !cps1.active() || cps1.isEmpty() || cps1.field(QStringLiteral("CODIGOCPS")).asInteger() != codigocps;
    if (outro) {
        Dados->PosicionaNaChave(cps1, codigocps);
        const QString paciente = cps1.isEmpty() ? QString() : cps1.field(QStringLiteral("CODIGOPAC")).asString();
        db::DataSet& p = *Dados->Paciente;
        // An edit of another patient's fields does not follow the sheet to this one.
        if (pacienteEmEdicao() && p.field(QStringLiteral("CODIGOPAC")).asString() != paciente)
            p.cancel();
        Dados->FixaPaciente(paciente);
    }
    db::DataSet& p = *Dados->Paciente;
    NomePaciente->setText(p.active() && !p.isEmpty() ? p.field(QStringLiteral("A_NOME")).asString() : QString());
    mostraPais();
    reabreCBO(covid->field(QStringLiteral("CBO")).asString());
}

void TCoronaVirus::carregaPaises()
{
    PaisOrigem->clear();
    db::Statement s(*Dados->conexoes().Fatura, Dados->conexoes().TransFatura);
    s.setSql(QStringLiteral("SELECT CODIGO, NOME FROM NACIONALIDADE ORDER BY CODIGO"));
    s.execute();
    while (s.next())
        PaisOrigem->addItem(covid::TextoPais(s.value(0).toInt(), s.value(1).toString()),
                            covid::CodigoPais(s.value(0).toInt()));
    PaisOrigem->setCurrentIndex(-1);
}

void TCoronaVirus::mostraPais()
{
    db::DataSet& p = *Dados->Paciente;
    const QString codigo =
        p.active() && !p.isEmpty() ? p.field(QStringLiteral("NACIONALIDADE")).asString().trimmed() : QString();
    PaisOrigem->setCurrentIndex(codigo.isEmpty() ? -1 : PaisOrigem->findData(codigo));
}

void TCoronaVirus::PaisEscolhido(int indice)
{
    db::DataSet& p = *Dados->Paciente;
    if (indice < 0 || !WS_UNIDADE::editando(*covid) || !p.active() || p.isEmpty())
        return;
    if (p.state() == db::State::Browse)
        p.edit();
    p.field(QStringLiteral("NACIONALIDADE")).setValue(PaisOrigem->itemData(indice).toString());
}

void TCoronaVirus::reabreCBO(const QString& codigo)
{
    CBO->close();
    CBO->param(QStringLiteral("CODIGO")).setValue(codigo.trimmed());
    CBO->open();
    DescricaoCBO->setText(CBO->isEmpty() ? QString() : CBO->field(QStringLiteral("DESCR")).asString());
}

void TCoronaVirus::validaCBO(db::Field& campo)
{
    const QString codigo = campo.asString().trimmed();
    if (codigo.isEmpty()) {
        DescricaoCBO->clear();
        return;
    }
    const QVariant achado = agenda::Valor(*Dados, QStringLiteral("SELECT CODIGO FROM CBOSUS WHERE CODIGO = :CODIGO"),
                                          {{QStringLiteral("CODIGO"), codigo}});
    if (achado.isNull())
        ui::Dialogs::refuse(ui::Error, QStringLiteral("CBO ") + codigo + QStringLiteral(" não encontrado"));
    reabreCBO(codigo);
}

void TCoronaVirus::BuscaCBOClick()
{
    TConsulta* consulta = Consulta ? Consulta : CriaConsulta();
    if (consulta->ShowCBOSUS() != 1)
        return;
    const QString codigo = consulta->CodigoCBOSUS().trimmed();
    if (WS_UNIDADE::navegandoComLinha(*covid))
        covid->edit();
    if (!WS_UNIDADE::editando(*covid))
        return;
    covid->field(QStringLiteral("CBO")).setValue(codigo);
    EditCBO->setFocus();
}

void TCoronaVirus::BuscaProntuarioClick()
{
    if (WS_UNIDADE::navegandoComLinha(*covid))
        covid->edit();
    if (!WS_UNIDADE::editando(*covid))
        return;
    TConsultaAPac* consulta = ConsultaAPac ? ConsultaAPac : CriaConsultaAPac();
    consulta->Resultado->setText(QStringLiteral("0"));
    ui::Modal::exec(*consulta);
    if (consulta->Resultado->text() == QLatin1String("0"))
        return;
    covid->field(QStringLiteral("CODIGOCPS")).setValue(qint64(consulta->CodigoCPSno()));
}

void TCoronaVirus::BuscaMapaClick()
{
    const auto& mapa = MostraMapaOcupacao();
    if (!mapa)
        return;
    const EscolhaMapaOcupacao escolha = mapa(this);
    if (escolha.codigocps > 0 && WS_UNIDADE::editando(*covid))
        covid->field(QStringLiteral("CODIGOCPS")).setValue(escolha.codigocps);
}

void TCoronaVirus::DataDeHoje(const QString& coluna)
{
    if (WS_UNIDADE::editando(*covid))
        covid->field(coluna).setValue(QDate::currentDate());
}

void TCoronaVirus::AuditoriaClick()
{
    if (!WS_UNIDADE::navegandoComLinha(*covid))
        return;
    const auto f = [this](const char* c) { return covid->field(QString::fromLatin1(c)).asString(); };
    MostraAuditoria(f("USER1"), f("USER2"), f("DATAUSER1"), f("DATAUSER2"), f("IP1"), f("VERSAO1"), f("IP2"),
                    f("VERSAO2"));
}

void TCoronaVirus::CarregaGrafico()
{
    Resumo->close();
    Resumo->open();
    QStringList legendas;
    QList<double> valores;
    for (Resumo->first(); !Resumo->eof(); Resumo->next()) {
        legendas << Resumo->field(QStringLiteral("TIPO_DE_LANCAMENTO")).asString().trimmed();
        valores << Resumo->fields().at(2)->value().toDouble();
    }
    Resumo->close();
    Grafico->clear();
    Grafico->setTitle(QStringLiteral("Grafico de acordo com diagnóstico"));
    Grafico->setPie(legendas, valores);
}

TFicha_Covid& TCoronaVirus::PreparaImpressao()
{
    if (!ficha_)
        ficha_ = new TFicha_Covid;
    // The shared attendance and patient already follow the row.
    AtualizaRegistro();
    ficha_->ID = covid->field(QStringLiteral("ID")).asInteger();
    ficha_->nCBO = covid->field(QStringLiteral("CBO")).asString();
    ficha_->nOBS = covid->field(QStringLiteral("OBSERVACAO")).asString();
    ficha_->OutrosSintomas = covid->field(QStringLiteral("OUTROSSINTOMAS")).asString();
    ficha_->Prepara();
    return *ficha_;
}

void TCoronaVirus::ImprimirClick()
{
    if (!WS_UNIDADE::navegandoComLinha(*covid))
        return;
    PreparaImpressao().preview();
}
