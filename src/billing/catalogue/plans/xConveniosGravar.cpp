// Include, change, save, cancel and delete of the plan, with the TISS check and the
// defaults by plan type of the save, the plan-type and private-payer choices and the
// three "Limpar" buttons of the record.
#include "billing/catalogue/plans/xConvenios.h"

#include <QDateTime>
#include <QFile>
#include <QFileDialog>
#include <QTabWidget>

#include "billing/catalogue/plans/xConveniosPadroes.h"
#include "billing/catalogue/plans/xConveniosTiss.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/Dialogs.h"

namespace {
namespace WS_UNIDADE {

QString cnpjDaEmpresa()
{
    return Dados && Dados->Empresas && Dados->Empresas->active()
               ? Dados->Empresas->field(QStringLiteral("CNPJ")).asString()
               : QString();
}

// Screen updates of the plan's controls are held while the save or delete runs, and
// given back on every path.
class TelaSuspensa {
public:
    explicit TelaSuspensa(QWidget& w) : w_(w) { w_.setUpdatesEnabled(false); }
    ~TelaSuspensa() { w_.setUpdatesEnabled(true); }

private:
    QWidget& w_;
};

}  // namespace WS_UNIDADE
}  // namespace

void TCad_Convenios::ActIncluirExecute()
{
    if (!Incluir->isEnabled())
        return;
    PageControl1->setCurrentWidget(TabFaturamento);
    Convenio->append();
    controle(QStringLiteral("A_NOME"))->setFocus();
}

void TCad_Convenios::ActAlterarExecute()
{
    if (!Alterar->isEnabled() || !Convenio->active() || Convenio->isEmpty())
        return;
    controle(QStringLiteral("A_NOME"))->setFocus();
    Convenio->edit();
}

void TCad_Convenios::ActGravarExecute()
{
    if (!editando())
        return;
    db::DataSet& c = *Convenio;
    ui::DataControl::updateRecords(c);
    const QString recusa = RecusaTabelaTISS(c.field(QStringLiteral("TABPROCTISS")).asString(),
                                            c.field(QStringLiteral("VERSAO_SCHEMA")).asString());
    if (!recusa.isEmpty()) {
        ui::Dialogs::warning(recusa);
        return;
    }
    WS_UNIDADE::TelaSuspensa tela(*this);
    AplicaPadroesDoTipo(c, c.state() == db::State::Insert, WS_UNIDADE::cnpjDaEmpresa());
    // The guide-number row needs the plan's key, drawn when the plan is stored: its values
    // are kept across the post and written for that key right after it.
    guiasPendentes_.clear();
    guiasPendentesAtivas_ = NumeraGuia->state() == db::State::Edit || NumeraGuia->state() == db::State::Insert;
    if (guiasPendentesAtivas_) {
        ui::DataControl::updateRecords(*NumeraGuia);
        for (const auto& f : NumeraGuia->fields())
            if (f->fieldName() != QLatin1String("INDICE") && f->fieldName() != QLatin1String("CONVENIO"))
                guiasPendentes_.insert(f->fieldName(), f->value());
    }
    // The data module's checks and stamps run here; after the post it reopens the plan on
    // the key this post drew, never on the generator's value another workstation moved.
    try {
        c.post();
    } catch (...) {
        guiasPendentesAtivas_ = false;
        throw;
    }
    if (guiasPendentesAtivas_) {
        guiasPendentesAtivas_ = false;
        NumeraGuia->cancel();
        editaNumeraGuia();
        for (auto it = guiasPendentes_.cbegin(); it != guiasPendentes_.cend(); ++it)
            NumeraGuia->field(it.key()).setValue(it.value());
        NumeraGuia->post();
        NumeraGuia->transaction()->commitWork();
    }
    RegistroMostrado();
}

void TCad_Convenios::ActCancelarExecute()
{
    if (!editando()) {
        // A grid with the focus cancels only its own row.
        for (QWidget* w = focusWidget(); w && w != this; w = w->parentWidget())
            if (auto* grade = qobject_cast<ui::DBGrid*>(w)) {
                if (grade->dataSet())
                    grade->dataSet()->cancel();
                return;
            }
        return;
    }
    if (!ui::Dialogs::ask(QStringLiteral("Tem certeza que deseja cancelar as mudanças no registro?"), ui::Warning))
        return;
    for (QWidget* w = focusWidget(); w && w != this; w = w->parentWidget())
        if (auto* grade = qobject_cast<ui::DBGrid*>(w)) {
            if (grade->dataSet())
                grade->dataSet()->cancel();
            return;
        }
    if (!ui::Dialogs::ask(QStringLiteral("Cancelar Atualizações no Registro?")))
        return;
    const bool inclusao = Convenio->state() == db::State::Insert;
    Convenio->cancel();
    if (inclusao)
        Navega(4);
    RegistroMostrado();
}

void TCad_Convenios::ExcluirClick()
{
    if (!Excluir->isEnabled() || !Convenio->active() || Convenio->isEmpty())
        return;
    if (ui::Dialogs::message(ui::Confirmation, QStringLiteral("Excluir Registro?"), {ui::Button::Yes, ui::Button::No},
                             ui::Button::No) != ui::Button::Yes)
        return;
    {
        WS_UNIDADE::TelaSuspensa tela(*this);
        // The data module refuses a plan in use, commits and reopens on the newest plan.
        Convenio->remove();
        if (Convenio->isEmpty())
            reabreNaLinha(QStringLiteral("WHERE CONVENIO = (SELECT MAX(CONVENIO) FROM CONVENIO)"), {});
    }
    RegistroMostrado();
}

void TCad_Convenios::RadioTipoClick(int tipo)
{
    if (!editando() || !editandoAntesDoClique_)
        return;
    ui::DataControl::updateRecords(*Convenio);
    // The group stores its option after the button's own click: the rules read the new type.
    Convenio->field(QStringLiteral("FROMCONVENIO")).setValue(tipo);
    if (tipo == 30 && Convenio->field(QStringLiteral("TAMANHOMAT")).asString() != QLatin1String("12") &&
        ui::Dialogs::ask(QStringLiteral("Atenção o tamanho da Matricula da Petrobras é de 12 digitos.\r"
                                        "Deseja Adicionar essa informação ao Campo Tamanho da Matricula?"),
                         ui::Confirmation))
        Convenio->field(QStringLiteral("TAMANHOMAT")).setValue(12);
    AplicaEscolhaDoTipo(*Convenio, tipo);
    aplicaVisibilidade();
}

void TCad_Convenios::ParticularExit()
{
    if (Convenio->state() != db::State::Insert)
        return;
    ui::DataControl::updateRecords(*Convenio);
    db::DataSet& c = *Convenio;
    if (c.field(QStringLiteral("PARTICULAR")).asString() == QLatin1String("S")) {
        c.field(QStringLiteral("FROMCONVENIO")).setValue(13);
        c.field(QStringLiteral("FONTEREMUNERA")).setValue(QStringLiteral("2"));
        c.field(QStringLiteral("MOSTRAPLANO")).setValue(QStringLiteral("1"));
        c.field(QStringLiteral("PC_A_CPF")).setValue(QStringLiteral("1"));
        for (const char* coluna : {"KCA_VALIDADE", "MOSTRAPRODUTO", "MOSTRAVALIDADE", "MOSTRAGUIA", "MOSTRAULTPAGTO",
                                   "KCSOLCREMEB", "KCESPECIALIDADE", "KCSOLDATA", "KCSOLCNPJ"})
            c.field(QString::fromLatin1(coluna)).setValue(QStringLiteral("0"));
    } else {
        c.field(QStringLiteral("DATACONTRATOINI")).setValue(QDateTime(QDate::currentDate(), QTime(0, 0)));
    }
    aplicaVisibilidade();
}

void TCad_Convenios::LimparCBHPMClick()
{
    if (!editando())
        ui::Dialogs::refuse(ui::Warning, QStringLiteral("A tabela não está em modo de edição"));
    Convenio->field(QStringLiteral("TABCBHPM")).clear();
    aplicaVisibilidade();
}

void TCad_Convenios::LimparHorarioClick(bool sabado)
{
    if (!editando())
        ui::Dialogs::refuse(ui::Warning, QStringLiteral("A tabela não está em modo de edição"));
    for (const char* coluna : sabado ? std::initializer_list<const char*>{"SABADO1", "SABADO2"}
                                     : std::initializer_list<const char*>{"NORMAL1", "NORMAL2"})
        Convenio->field(QString::fromLatin1(coluna)).clear();
}

void TCad_Convenios::LimparLogoClick()
{
    if (!editando())
        ui::Dialogs::refuse(ui::Warning, QStringLiteral("É necessário primeiro pressionar o botão de alterar."));
    Convenio->field(QStringLiteral("LOGOMARCA")).clear();
}

void TCad_Convenios::LogoDblClick()
{
    const QString arquivo = AbreFiguraLogo ? AbreFiguraLogo()
                                           : QFileDialog::getOpenFileName(this, QString(), QString(),
                                                                          QStringLiteral("Bitmaps (*.BMP *.bmp)"));
    if (arquivo.isEmpty())
        return;
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        ui::Dialogs::refuse(ui::Error, QStringLiteral("Não foi possível abrir o arquivo ") + arquivo);
    const QByteArray bytes = f.readAll();
    if (Convenio->state() == db::State::Browse)
        Convenio->edit();
    Convenio->field(QStringLiteral("LOGOMARCA")).setValue(bytes);
}
