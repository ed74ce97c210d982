// The registry's commands: include, change, delete, cancel and save, the navigation by
// key, the "Ir Para" and name searches, the audit box, the help page and the alert's
// own buttons; and the wiring of every button to its command.
#include <QLineEdit>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

#include "core/xMostraAuditoria.h"
#include "core/xParametros.h"
#include "core/xAjudaOnline.h"
#include "core/xPrograma.h"
#include "core/xRotinasNavegacao.h"
#include "data/consulta/xConsulta.h"
#include "data/xDados.h"
#include "data/xGravaConferindo.h"
#include "data/xFotografia.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/DBRichEdit.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/util/IniFile.h"
#include "registry/Pacientes.h"
#include "registry/PacientesBusca.h"
#include "registry/PacientesEndereco.h"
#include "registry/PacientesGravar.h"
#include "registry/PacientesRetorno.h"
#include "registry/xConsultaListaPac.h"

namespace {
namespace WS_UNIDADE {

// Ties a button's click to a method of the form. The lambda takes no argument, so the checked flag
// that clicked carries never reaches the method, and the form is the connection's context object.
template <class B, class F>
void liga(B* botao, TCad_Pacientes* f, F acao)
{
    ui::connect(botao, &B::clicked, f, [f, acao] { (f->*acao)(); });
}

// Gives an empty text when the dataset is closed or has no row, so a caller can read a column
// without testing for a current patient first.
QString coluna(db::DataSet& p, const char* nome)
{
    return p.active() && !p.isEmpty() ? p.field(QLatin1String(nome)).asString() : QString();
}

}  // namespace WS_UNIDADE
}  // namespace

void TCad_Pacientes::ligaEventos()
{
    namespace d = WS_UNIDADE;
    // Qt does not support an exception leaving a slot, so what these handlers run goes through
    // ui::guarded. A change of data, of record or of layout leads to the same refresh; only a
    // change of state has a handler of its own.
    connect(DataSource, &db::DataSource::stateChanged, this, [this] { ui::guarded([this] { DataSourceStateChange(); }); });
    connect(DataSource, &db::DataSource::dataChanged, this, [this] { ui::guarded([this] { DataSourceDataChange(); }); });
    connect(DataSource, &db::DataSource::recordChanged, this, [this] { ui::guarded([this] { DataSourceDataChange(); }); });
    connect(DataSource, &db::DataSource::layoutChanged, this, [this] { ui::guarded([this] { DataSourceDataChange(); }); });

    // The direction travels in the button's "tag" property, 1 to 4, which Navega casts to Direcao.
    // A button without that property would give 0, which Navega ignores.
    for (QToolButton* b : {Primeiro, Anterior, Proximo, Ultimo})
        ui::connect(b, &QToolButton::clicked, this, [this, b] { Navega(b->property("tag").toInt()); });
    d::liga(Incluir, this, &TCad_Pacientes::ActIncluir);
    d::liga(Alterar, this, &TCad_Pacientes::ActEditar);
    d::liga(Excluir, this, &TCad_Pacientes::ExcluirClick);
    d::liga(Confirmar, this, &TCad_Pacientes::ActGravar);
    d::liga(NaoConfirmar, this, &TCad_Pacientes::ActCancelar);
    for (QPushButton* b : BuscasCodigo)
        d::liga(b, this, &TCad_Pacientes::BuscaPorCodigo);
    for (QPushButton* b : BuscasNome)
        d::liga(b, this, &TCad_Pacientes::BuscaPeloNome);
    // The search kind crosses as an int, and BuscaPor casts it back to BuscaPaciente.
    ui::connect(BuscaProntuario, &QPushButton::clicked, this, [this] { BuscaPor(int(BuscaPaciente::Prontuario)); });
    ui::connect(BuscaIdentidade, &QPushButton::clicked, this, [this] { BuscaPor(int(BuscaPaciente::Identidade)); });
    ui::connect(BuscaCPF, &QPushButton::clicked, this, [this] { BuscaPor(int(BuscaPaciente::CPF)); });
    ui::connect(BuscaMatricula, &QPushButton::clicked, this, [this] { BuscaPor(int(BuscaPaciente::Matricula)); });
    ui::connect(BuscaGaveta, &QPushButton::clicked, this, [this] { BuscaPor(int(BuscaPaciente::FichaAmb)); });
    ui::connect(BuscaGaveta2, &QPushButton::clicked, this, [this] { BuscaPor(int(BuscaPaciente::FichaInt)); });
    d::liga(Auditoria, this, &TCad_Pacientes::AuditoriaClick);
    d::liga(Ajuda, this, &TCad_Pacientes::AjudaClick);
    d::liga(BitBtn8, this, &TCad_Pacientes::AlertaAlterarClick);
    d::liga(BotaoAlerta, this, &TCad_Pacientes::AlertaGravarClick);
    d::liga(BotaoAtertaCancela, this, &TCad_Pacientes::AlertaCancelarClick);

    d::liga(BotaoCEPLocal, this, &TCad_Pacientes::BotaoCEPLocalClick);
    d::liga(BotaoCEPInternet, this, &TCad_Pacientes::BotaoCEPInternetClick);
    d::liga(BotaoCEPCadastro, this, &TCad_Pacientes::BotaoCEPCadastroClick);
    d::liga(BotaoCopiaEndereco, this, &TCad_Pacientes::BotaoCopiaEnderecoClick);
    d::liga(BotaoEmail, this, &TCad_Pacientes::BotaoEmailClick);
    d::liga(BotaoEtnia, this, &TCad_Pacientes::BotaoEtniaClick);
    // The capture form lives with the image bank; without it the button is inert.
    Fotografar->setEnabled(bool(Fotografia().Abre));
    d::liga(Fotografar, this, &TCad_Pacientes::FotografarClick);
    d::liga(sbDigital, this, &TCad_Pacientes::sbDigitalClick);
    Foto->installEventFilter(this);

    // The boxes must already be in caixas_ when this runs: one added later would get no filter,
    // and eventFilter would not see its events.
    for (QWidget* w : caixas_)
        w->installEventFilter(this);
}

// Closes the shared patient, narrows its filter to one key and opens it again, so whatever row it
// stood on is given up. Any pending change must be saved or cancelled before the call.
void TCad_Pacientes::MostraUltimoPaciente()
{
    db::DataSet& p = *Dados->Paciente;
    p.close();
    // The newest existing patient: a gap at the end of the keys never leaves the form empty.
    AplicaFiltro(p, 1,
                 FiltroUltimoExistente(QStringLiteral("CODIGOPAC"), QStringLiteral("PACIENTE"),
                                       QStringLiteral("GEN_CODIGOPAC"), Dados->conexoes().Fatura,
                                       Dados->conexoes().TransFatura));
    p.open();
}

// Starts an inclusion and proposes its first values. The test on the button makes a key or another
// window's call obey the same enabling as a click.
void TCad_Pacientes::ActIncluir()
{
    // Must live until append() has run, because the dataset's before-insert looks at this count to
    // decide whether to ask the user's right. The destructor lowers it again on every return.
    const AcaoDoCadastro acao;
    if (!Incluir->isEnabled())
        return;
    PageControl1->setCurrentWidget(Tela1);
    db::DataSet& p = *Dados->Paciente;
    if (!p.active())
        p.open();
    // The row has to be in insert state before the proposals below can be written to its fields.
    p.append();
    w_Nome->setFocus();
    // Opened from Cad_CPS, the new patient takes the plan of the current attendance and the name
    // typed in the search. From elsewhere the plan comes from the parameter conveniopadrao: " 5 "
    // proposes plan 5, while an empty text or "0" proposes none.
    if (w_Voltar->text() != QLatin1String("Cad_CPS")) {
        QString padrao;
        BuscaParametro(QStringLiteral("conveniopadrao"), padrao);
        if (!padrao.trimmed().isEmpty() && padrao.trimmed() != QLatin1String("0"))
            p.field(QStringLiteral("CONVENIO")).setValue(padrao.trimmed().toInt());
    } else {
        if (Dados->CPS1->active() && !Dados->CPS1->isEmpty())
            p.field(QStringLiteral("CONVENIO")).setValue(Dados->CPS1->field(QStringLiteral("CONVENIO")).value());
        if (Consulta && Consulta->w_Busca)
            p.field(QStringLiteral("A_NOME")).setValue(Consulta->w_Busca->text());
    }
    // With no plan shown, the boxes of these columns get tag 0. caixaDe gives null for a column
    // that has no box, and that column is skipped.
    if (w_Convenio->currentIndex() < 0 || w_Convenio->currentText().isEmpty())
        for (const char* c : {"ENDERECO", "MATRICULA", "IDENTIDADE", "NASC", "TRABALHO", "NATURALIDADE", "PAI", "MAE",
                              "SEXO", "A_CPF", "CEP", "BAIRRO", "CIDADE", "TELEFONE", "CELULAR", "CIVIL", "COR",
                              "TRABALHO1"})
            if (QWidget* w = caixaDe(QLatin1String(c)))
                w->setProperty("tag", 0);
}

void TCad_Pacientes::ActEditar()
{
    const AcaoDoCadastro acao;
    if (!Alterar->isEnabled())
        return;
    db::DataSet& p = *Dados->Paciente;
    p.edit();
    // An edit started from another page stays on that page; the name takes the focus only when the
    // data page is in front.
    if (PageControl1->currentWidget() == Tela1)
        w_Nome->setFocus();
    // For a military company and a patient of plan 1, these boxes accept typing only from user 1.
    // The choice is made again at each such edit.
    if (militar() && p.field(QStringLiteral("CONVENIO")).asInteger() == 1) {
        const bool mestre = Dados->UsuarioLogado() == 1;
        for (ui::DataControl* c : std::initializer_list<ui::DataControl*>{
                 DBEdit8, w_OML, w_Posto, w_Corpo, w_Quadro, w_Espec, w_AP, w_mat_fin, w_SIAPE, w_Numbol, w_Anobol})
            c->setDataReadOnly(!mestre);
    }
}

void TCad_Pacientes::ExcluirClick()
{
    const AcaoDoCadastro acao;
    db::DataSet& p = *Dados->Paciente;
    if (!p.active() || p.isEmpty())
        return;
    if (!ui::Dialogs::ask(QStringLiteral("Excluir Registro?")))
        return;
    p.remove();
    // The removed row leaves no patient to stand on, so the form goes to the last one, which also
    // refreshes the page in front.
    Navega(int(Direcao::Ultimo));
}

void TCad_Pacientes::ActCancelar()
{
    db::DataSet& p = *Dados->Paciente;
    if (!ui::Dialogs::ask(QStringLiteral("Cancelar Atualizações no Registro?")))
        return;
    // Read before cancel(), which ends the insert state; the choice of patient further down
    // depends on it.
    const bool eraInclusao = p.state() == db::State::Insert;
    if (p.state() == db::State::Edit || p.state() == db::State::Insert)
        p.cancel();
    // Drops text typed in the boxes that had not yet reached the fields.
    for (ui::DataControl* c : ui::DataControl::controlsOf(p))
        c->reset();
    AtitudeTomada = QStringLiteral("C");
    // A cancelled inclusion has no row to return to, so the newest patient is shown. A cancelled
    // change of patient 12 positions the dataset on 12 again.
    if (eraInclusao)
        MostraUltimoPaciente();
    else if (p.active() && !p.isEmpty())
        Dados->PosicionaNaChave(p, p.field(QStringLiteral("CODIGOPAC")).value());
    MudaCorObrigatorio();
    StatusInclusao() = QStringLiteral("Cancelou");
    VoltaAoChamador(*this, *w_Voltar, false, false, {});
}

// Saves the row being included or changed and then answers the caller. A refused card number or a
// failed save returns early, leaving AtitudeTomada untouched and the caller without an answer.
void TCad_Pacientes::ActGravar()
{
    db::DataSet& p = *Dados->Paciente;
    if (p.state() != db::State::Edit && p.state() != db::State::Insert)
        return;
    // The box being typed in may not have passed its text on yet; without this the card check and
    // the save would read the old value.
    ui::DataControl::updateRecords(p);
    // Both flags are taken before the save, since the steps after it still need to know which kind
    // of operation it was.
    const bool incluiu = p.state() == db::State::Insert;
    const bool editou = p.state() == db::State::Edit;
    const QString avisoCNS = AvisoCNS(p.field(QStringLiteral("CARTAO")).asString());
    if (!avisoCNS.isEmpty()) {
        ui::Dialogs::warning(avisoCNS);
        devolveFoco(DBEdit50);
        return;
    }
    if (incluiu)
        GuardaUltimoEndereco(p);
    const bool rgUnico =
        IniConfig && IniConfig->readString(QStringLiteral("main"), QStringLiteral("RGUnico")).trimmed() == QLatin1String("1");
    if (!GravaPaciente(rgUnico))
        return;
    if (PageControl1->currentWidget() == Tela2 && PageControl4->currentWidget() == TabFamilia)
        RecarregaServicos();
    AtitudeTomada = QStringLiteral("G");
    // Read after the save, from the row then current; it stays an invalid QVariant when there is
    // none.
    const QVariant codigo = p.active() && !p.isEmpty() ? p.field(QStringLiteral("CODIGOPAC")).value() : QVariant();
    if (incluiu) {
        QString manda;
        BuscaParametro(QStringLiteral("MandaWhatapp"), manda);
        // The function may be unassigned, and calling an empty std::function throws, hence the
        // test.
        if (manda == QLatin1String("S") && MandaWhatsappPaciente())
            MandaWhatsappPaciente()();
    }
    if (editou && militar() && codigo.isValid())
        Dados->PosicionaNaChave(p, codigo);
    VoltaAoChamador(*this, *w_Voltar, editou, incluiu, codigo);
}

void TCad_Pacientes::Navega(int tag)
{
    if (tag < 1 || tag > 4)
        return;
    NavegaRegistro(QStringLiteral("CODIGOPAC"), QStringLiteral("GEN_CODIGOPAC"), *DataSource, 1, Direcao(tag));
    depoisDeNavegar();
}

// Reloads only the page in front, so moving through patients does not query lists nobody is
// looking at.
void TCad_Pacientes::depoisDeNavegar()
{
    if (PageControl1->currentWidget() == Tela2)
        RecarregaServicos();
    if (PageControl1->currentWidget() == Imagens)
        AtualizaImagens();
    MudaCorObrigatorio();
}

void TCad_Pacientes::BuscaPorCodigo()
{
    BuscaPacientePor(BuscaPaciente::Codigo);
    depoisDeNavegar();
}

void TCad_Pacientes::BuscaPor(int tipo)
{
    BuscaPacientePor(BuscaPaciente(tipo));
    depoisDeNavegar();
}

// Unlike the other searches, this one reports whether it succeeded, and on false the pages are
// left as they are.
void TCad_Pacientes::BuscaPeloNome()
{
    if (BuscaPacientePeloNome())
        depoisDeNavegar();
}

void TCad_Pacientes::AuditoriaClick()
{
    namespace d = WS_UNIDADE;
    db::DataSet& p = *Dados->Paciente;
    MostraAuditoria(d::coluna(p, "USER1"), d::coluna(p, "USER2"), d::coluna(p, "DATA1"), d::coluna(p, "DATA2"),
                    d::coluna(p, "IP"), d::coluna(p, "VERSAO"), d::coluna(p, "IP1"), d::coluna(p, "VERSAO1"));
}

void TCad_Pacientes::AjudaClick()
{
    AbreAjudaOnline(6);
}

void TCad_Pacientes::AlertaAlterarClick()
{
    // Marks this edit as the registry's own, so before-edit asks the right to change patients here
    // too.
    const AcaoDoCadastro acao;
    Dados->Paciente->edit();
    EditAviso->setFocus();
}

// Posts the patient's row directly, without the card check, the steps of GravaPaciente or the
// return to the caller that ActGravar goes through.
void TCad_Pacientes::AlertaGravarClick()
{
    db::DataSet& p = *Dados->Paciente;
    ui::DataControl::updateRecords(p);
    GravaConferindo(p, [&] {
        p.post();
        return true;
    });
}

// Asks no confirmation and gives no answer to the caller, unlike ActCancelar; the cancel covers
// the whole patient row, not just the alert.
void TCad_Pacientes::AlertaCancelarClick()
{
    Dados->Paciente->cancel();
}
