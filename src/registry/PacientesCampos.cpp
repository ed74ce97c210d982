// What entering and leaving the boxes of the patient record does: the name, holder,
// birth date, parents, phones, membership and document rules, and the address helpers
// (postal-code searches, the state's cities, the city's neighbourhoods, the copy of the
// previous address, e-mail and ethnicity).
#include <QDate>
#include <QDesktopServices>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>
#include <QUrl>

#include "core/xParametros.h"
#include "core/xRotinasDatas.h"
#include "core/xRotinasTexto.h"
#include "data/consulta/pickers/xConsultaConvenio.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/DBRichEdit.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/Modal.h"
#include "platform/util/IniFile.h"
#include "registry/Pacientes.h"
#include "registry/PacientesEndereco.h"
#include "registry/PacientesGravar.h"
#include "registry/PacientesRegras.h"
#include "registry/xCEP.h"
#include "registry/xEtnia.h"
#include "registry/xListasCEP.h"
#include "registry/xPesquisa.h"
#include "registry/xPesquisaCEP.h"

namespace {
namespace WS_UNIDADE {

// Dereferences the shared patient dataset with no null check, so the data module has to exist
// before any rule of this form runs.
db::DataSet& paciente()
{
    return *Dados->Paciente;
}

// Gives an empty text when the dataset is closed or has no row, so the rules can compare columns
// without checking first. A null column and a missing record therefore look alike; w_NASCExit asks
// the field itself when null matters.
QString valor(const char* coluna)
{
    db::DataSet& p = paciente();
    return p.active() && !p.isEmpty() ? p.field(QLatin1String(coluna)).asString() : QString();
}

// Writes straight to the current row with no check of its own. The callers here first make sure
// the record is being edited or included.
void poe(const char* coluna, const QVariant& v)
{
    paciente().field(QLatin1String(coluna)).setValue(v);
}

// Zero stands for no current patient: the dataset is closed or has no row.
qint64 codigoAtual()
{
    db::DataSet& p = paciente();
    return p.active() && !p.isEmpty() ? p.field(QStringLiteral("CODIGOPAC")).asLargeInt() : 0;
}

// The shared plan list can stand on a row other than the patient's plan. The layout is taken only
// when both codes agree; otherwise -1, which matches no layout tested here.
int layoutDoPlano()
{
    db::DataSet& c = *Dados->Convenio;
    if (!c.active() || c.isEmpty() || c.field(QStringLiteral("CONVENIO")).asString() != valor("CONVENIO"))
        return -1;
    return c.field(QStringLiteral("FROMCONVENIO")).asInteger();
}

}  // namespace WS_UNIDADE
}  // namespace

// Central dispatcher for the form: the photo and the three grids are handled first, then only
// widgets listed in caixas_ reach entrouEm, saiuDe and the key rules. Returning true consumes the
// event; otherwise the box still gets it after the rule has run.
bool TCad_Pacientes::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == Foto && e->type() == QEvent::MouseButtonDblClick) {
        ui::guarded([this] { FotoDblClick(); });
        return true;
    }
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        for (ui::DBGrid* g : {GradeAlergias, GradeGermes, GradeAutorizacao})
            if (watched == g && (k->key() == Qt::Key_F1 || k->key() == Qt::Key_Space)) {
                // The selector reports through this flag whether it took the key. If it did not,
                // F1 or Space goes on to the grid as an ordinary key.
                bool tratado = false;
                ui::guarded([&] { tratado = SeletorGradeServicos(g); });
                if (tratado)
                    return true;
            }
    }
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w || !caixas_.contains(w))
        return QWidget::eventFilter(watched, e);
    switch (e->type()) {
    case QEvent::FocusIn:
        ui::guarded([&] { entrouEm(w); });
        break;
    case QEvent::FocusOut: {
        // The box writes what was typed first, so the rule reads the field as it now is.
        auto* c = dynamic_cast<ui::DataControl*>(w);
        // When the typed text can't be written, the leaving rule is skipped, because it would
        // judge the old field value.
        if (c && c->modified() && !c->commit())
            break;
        // The Tab jump below comes after this call because the rule may send the focus back. While
        // focoDevolvido_ is set the jump is dropped, so the two don't compete for the focus.
        ui::guarded([&] { saiuDe(w); });
        if (w == w_CEP && static_cast<QFocusEvent*>(e)->reason() == Qt::TabFocusReason && !focoDevolvido_)
            QTimer::singleShot(0, w_Numero, [n = w_Numero] { n->setFocus(); });
        break;
    }
    // Tips are rebuilt on each press, so they show the age or length of what the box holds at that
    // moment.
    case QEvent::MouseButtonPress:
        if (w == w_NASC)
            ui::guarded([&] { w_NASCClick(); });
        else if (w == w_Matricula)
            w_Matricula->setToolTip(QStringLiteral("Tamanho da Matricula Digitada: ") +
                                    QString::number(w_Matricula->text().trimmed().size()));
        break;
    case QEvent::KeyPress: {
        auto* k = static_cast<QKeyEvent*>(e);
        // Command keys of the form come before the F1 searches and Enter, so a key taken here
        // never reaches them.
        if (teclaDeComando(k))
            return true;
        if (k->key() == Qt::Key_F1 && w == w_CEP) {
            ui::guarded([&] { w_CEPKeyF1(); });
            return true;
        }
        if (k->key() == Qt::Key_F1 && w == DBEdit8) {
            ui::guarded([&] { DBEdit8KeyF1(); });
            return true;
        }
        // Enter moves on, as Tab does, except where it breaks a line.
        const bool quebraLinha = qobject_cast<ui::DBMemo*>(w) || qobject_cast<ui::DBRichEdit*>(w);
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && !quebraLinha) {
            // Qt moves the focus here with the Tab reason, so Enter in the postal code box also
            // triggers the jump to w_Numero in the FocusOut branch above.
            focusNextChild();
            return true;
        }
        break;
    }
    default: break;
    }
    return QWidget::eventFilter(watched, e);
}

// Sends the user back to a box whose value was refused. The call comes from inside that box's
// FocusOut, while Qt is still moving the focus, so setFocus waits for the next turn of the event
// loop. Otherwise the move in progress would win.
void TCad_Pacientes::devolveFoco(QWidget* caixa)
{
    // Set at once and cleared when the timer fires, so code running in between can tell that a
    // return is pending.
    focoDevolvido_ = caixa;
    QTimer::singleShot(0, caixa, [this, caixa] {
        caixa->setFocus();
        focoDevolvido_ = nullptr;
    });
}

// The colours are updated first, then the box prepares its own list. A plan box whose open list
// has no rows offers nothing to choose, so the focus passes on to the membership number.
void TCad_Pacientes::entrouEm(QWidget* caixa)
{
    DestacaCampoFocado();
    if (caixa == w_Cidade)
        w_CidadeEnter();
    else if (caixa == w_Bairro)
        w_BairroEnter();
    else if (caixa == w_UF)
        w_UFEnter();
    else if (caixa == w_Plano && ConvPlano->active() && ConvPlano->isEmpty())
        w_Matricula->setFocus();
}

// The box's rule runs before the recolouring because it may change the text, and an empty required
// box is coloured differently from a filled one.
void TCad_Pacientes::saiuDe(QWidget* caixa)
{
    if (caixa == w_Nome)
        w_NomeExit();
    else if (caixa == w_Segurado)
        w_SeguradoExit();
    else if (caixa == w_NASC)
        w_NASCExit();
    else if (caixa == w_MAE)
        w_MAEExit();
    else if (caixa == w_TELEFONE || caixa == w_CELULAR || caixa == w_TelefoneTrab)
        TelefoneExit(static_cast<ui::DBEdit*>(caixa));
    else if (caixa == w_Matricula)
        w_MatriculaExit();
    else if (caixa == w_IDENTIDADE)
        w_IDENTIDADEExit();
    else if (caixa == w_CPF)
        w_CPFExit();
    else if (caixa == w_Cidade)
        w_CidadeExit();
    else if (caixa == w_Bairro)
        w_BairroExit();
    else if (caixa == w_Cor)
        w_CorExit();
    // Leaving one of these boxes also re-reads the plan's requirements. MudaCorObrigatorio comes
    // second because DestacaCampoFocado repaints every box and would wipe out its colours.
    if (caixa == w_Convenio || caixa == DBEdit8 || caixa == DBLookupComboBox1 || caixa == w_Parentesco ||
        caixa == w_Posto || caixa == w_OML || caixa == w_Situacao) {
        DestacaCampoFocado();
        MudaCorObrigatorio();
        return;
    }
    DestacaCampoFocado();
}

// Works in stages: normalise the name, check it, look for patients of the same name, then suggest
// holder and sex. The last two stages run only for a new patient, and a blocking warning ends the
// method before them.
void TCad_Pacientes::w_NomeExit()
{
    namespace d = WS_UNIDADE;
    db::DataSet& p = d::paciente();
    if (!p.active() || d::valor("A_NOME").isEmpty())
        return;
    // The normalised name is worked out before the editing test but stored only after it, so
    // browsing through the box changes nothing.
    const QString nome = NomeParaRegras(d::valor("A_NOME"));
    if (!editando())
        return;
    d::poe("A_NOME", nome);
    // The military condition is passed on only when an existing record is being changed, not while
    // a new one is included.
    const AvisoNome aviso = VerificaNomePaciente(nome, militar() && p.state() == db::State::Edit);
    if (!aviso.texto.isEmpty()) {
        ui::Dialogs::warning(aviso.texto);
        // Some warnings only inform and let the rule go on. One with detem set returns the focus
        // and skips the search for namesakes.
        if (aviso.detem) {
            devolveFoco(w_Nome);
            return;
        }
    }
    if (!incluindo())
        return;

    // A dataset of its own, so that reading the namesakes doesn't move the shared patient dataset,
    // which holds the unfinished record.
    db::DataSet mesmos(Dados->conexoes().Fatura, Dados->conexoes().TransFatura);
    mesmos.sql().setLines({QStringLiteral("SELECT CODIGOPAC, A_NOME, IDENTIDADE, PAI, MAE, GAVETA, MATRICULA from PACIENTE"),
                           QStringLiteral("WHERE A_NOME = CAST(:A_NOME AS VARCHAR(200))"),
                           QStringLiteral("ORDER BY CODIGOPAC")});
    mesmos.param(QStringLiteral("A_NOME")).setValue(nome.toUpper());
    mesmos.open();
    for (; !mesmos.eof(); mesmos.next()) {
        const auto t = [&](const char* c) { return mesmos.field(QLatin1String(c)).asString(); };
        QString detalhe = QStringLiteral("Ficha nº: ") + t("CODIGOPAC") + QStringLiteral("\r");
        // These comparisons are by text, not by number. An empty value, or one starting with a
        // blank or a hyphen, sorts before "0" and is left out of the message, while "123" is
        // shown. The parents' names are tested against "A", so a name stored as "0" is left out
        // too.
        if (t("MATRICULA") >= QLatin1String("0"))
            detalhe += QStringLiteral("CNS/Mat: ") + t("MATRICULA") + QStringLiteral("\r");
        if (t("IDENTIDADE") >= QLatin1String("0"))
            detalhe += QStringLiteral("Identidade: ") + t("IDENTIDADE") + QStringLiteral("\r");
        if (t("PAI") >= QLatin1String("A"))
            detalhe += QStringLiteral("Nome do Pai: ") + t("PAI") + QStringLiteral("\r");
        if (t("MAE") >= QLatin1String("A"))
            detalhe += QStringLiteral("Nome da Mãe: ") + t("MAE") + QStringLiteral("\r");
        // The drawer is compared as a number, so zero or an empty value adds no line.
        if (mesmos.field(QStringLiteral("GAVETA")).asInteger() >= 1)
            detalhe += QStringLiteral("Arquivo: ") + t("GAVETA");
        if (!ui::Dialogs::ask(QStringLiteral("Nome já Cadastrado\r") + detalhe + QStringLiteral("\r") +
                              QStringLiteral("Deseja ir para o paciente já Cadastrado?")))
            continue;
        // The unfinished inclusion is dropped before moving to the chosen patient. Each bound box
        // is reset as well, so text typed for the abandoned record doesn't remain in it.
        if (p.state() == db::State::Insert) {
            p.cancel();
            for (ui::DataControl* c : ui::DataControl::controlsOf(p))
                c->reset();
        }
        Dados->PosicionaNaChave(p, mesmos.field(QStringLiteral("CODIGOPAC")).value());
    }
    // Tested again because accepting a namesake cancels the inclusion. Without this, the
    // suggestions below would be written to a patient already registered.
    if (!incluindo())
        return;
    // The patient is taken as his own holder only while that column is empty; a holder already
    // entered stays.
    if (d::valor("SEGURADO").isEmpty())
        d::poe("SEGURADO", nome);
    // The parameter has to be exactly "S" to switch the suggestion off. Left empty, the sex is
    // derived from the name and replaces what the column held.
    QString semSexo;
    BuscaParametro(QStringLiteral("NaoIncluirSexoAutomatico"), semSexo);
    if (semSexo != QLatin1String("S"))
        d::poe("SEXO", SexoPeloNome(nome));
}

// Suggests the parents of a new patient from the holder's name. It needs the patient's name too,
// which w_NomeExit has normally stored by then, along with a default holder.
void TCad_Pacientes::w_SeguradoExit()
{
    namespace d = WS_UNIDADE;
    if (!incluindo())
        return;
    // The parameter is read on first use and kept in the form, so a later change to it isn't seen
    // by this form once the flag is set.
    if (!maeTitularLido) {
        BuscaParametro(QStringLiteral("MaeTitular"), xMaeTitular);
        maeTitularLido = true;
    }
    // Local copies are handed over for the rule to change. Each is compared with the field
    // afterwards, so a column the rule left alone isn't written again.
    QString mae = d::valor("MAE"), pai = d::valor("PAI");
    PaisPeloTitular(d::valor("SEGURADO"), d::valor("A_NOME"), xMaeTitular, mae, pai);
    if (mae != d::valor("MAE"))
        d::poe("MAE", mae);
    if (pai != d::valor("PAI"))
        d::poe("PAI", pai);
}

// Applies to new patients with a birth date only; the parents of a registered patient are not
// touched when the date is corrected.
void TCad_Pacientes::w_NASCExit()
{
    namespace d = WS_UNIDADE;
    if (!incluindo() || d::paciente().field(QStringLiteral("NASC")).isNull())
        return;
    if (LimpaPaisPelaIdade(d::paciente().field(QStringLiteral("NASC")).asDate(), QDate::currentDate())) {
        // A single blank is stored, not an empty text. The colour rules trim before testing, so
        // the box still counts as empty, and w_MAEExit trims the blank away if the user passes
        // through the mother's box.
        d::poe("MAE", QStringLiteral(" "));
        d::poe("PAI", QStringLiteral(" "));
    }
}

// Builds the tip from the stored date, so a date still being typed isn't counted.
// DataSourceDataChange clears the tip when the data changes, which keeps one patient's age from
// showing on another.
void TCad_Pacientes::w_NASCClick()
{
    namespace d = WS_UNIDADE;
    db::DataSet& p = d::paciente();
    if (!p.active() || p.isEmpty() || p.field(QStringLiteral("NASC")).isNull())
        return;
    const QDate nasc = p.field(QStringLiteral("NASC")).asDate();
    const QDate hoje = QDate::currentDate();
    QString dica = QStringLiteral("Idade: ") + IdadeExtenso(hoje, nasc);
    // The age band for reports depends on the sex, so its line is left out while the sex is
    // unknown.
    if (!d::valor("SEXO").isEmpty())
        dica += QStringLiteral("\r") + QStringLiteral("Idade para Laudos: ") + FaixaEtaria(d::valor("SEXO"), hoje, nasc);
    dica += QStringLiteral("\r") + QStringLiteral("Idade Resumida: ") + QString::number(IdadeAnos(hoje, nasc)) +
            QStringLiteral(" anos");
    w_NASC->setToolTip(dica);
}

// Writes only when trimming changes something, so merely passing through the box doesn't touch the
// field.
void TCad_Pacientes::w_MAEExit()
{
    namespace d = WS_UNIDADE;
    if (editando() && d::valor("MAE") != d::valor("MAE").trimmed())
        d::poe("MAE", d::valor("MAE").trimmed());
}

// One rule for three boxes: the column comes from the box itself, and only the cell phone box is
// checked as a cell phone.
void TCad_Pacientes::TelefoneExit(ui::DBEdit* caixa)
{
    namespace d = WS_UNIDADE;
    if (!editando())
        return;
    // Kept in a variable because constData() points into this array, which has to outlive both
    // uses below.
    const QByteArray coluna = caixa->dataField().toLatin1();
    const QString texto = d::valor(coluna.constData());
    if (texto.trimmed().isEmpty())
        return;
    const QString normalizado = NormalizaTelefone(texto);
    // The normalised number is stored before it is checked, so after a warning the user corrects
    // that form of it. The refused number stays in the field.
    if (normalizado != texto)
        d::poe(coluna.constData(), normalizado);
    const QString aviso = VerificaTelefone(normalizado, caixa == w_CELULAR);
    if (!aviso.isEmpty()) {
        ui::Dialogs::warning(aviso);
        devolveFoco(caixa);
    }
}

// The cleaned number is stored first and the check judges that text, not what was typed. A refused
// number remains in the field while the focus returns to the box.
void TCad_Pacientes::w_MatriculaExit()
{
    namespace d = WS_UNIDADE;
    if (!editando())
        return;
    const QString limpa = LimpaMatricula(d::valor("MATRICULA"));
    if (limpa != d::valor("MATRICULA"))
        d::poe("MATRICULA", limpa);
    const QString aviso = VerificaMatricula(limpa, tipoEmpresa() == QLatin1String("3"));
    if (!aviso.isEmpty()) {
        ui::Dialogs::warning(aviso);
        devolveFoco(w_Matricula);
    }
}

void TCad_Pacientes::w_IDENTIDADEExit()
{
    namespace d = WS_UNIDADE;
    const QString identidade = d::valor("IDENTIDADE").trimmed();
    // With an identity present, the certificate box leaves the Tab order but can still be clicked;
    // with none, Tab stops there again. This comes before the editing test, so it applies while
    // browsing too.
    w_Certidao->setFocusPolicy(identidade.isEmpty() ? Qt::StrongFocus : Qt::ClickFocus);
    if (!editando() || identidade.isEmpty())
        return;
    // Read once per form, when the first identity is left during editing; w_CPFExit keeps its own
    // parameter and flag in the same way.
    if (!buscaRGLido) {
        BuscaParametro(QStringLiteral("BuscaRG"), xBuscaRG);
        buscaRGLido = true;
    }
    if (xBuscaRG == QLatin1String("S"))
        AvisaDocumentoRepetido(false, identidade, d::codigoAtual());
}

// Follows the identity rule with a separate switch, so a clinic can have either document checked
// for repetition without the other.
void TCad_Pacientes::w_CPFExit()
{
    namespace d = WS_UNIDADE;
    const QString cpf = d::valor("A_CPF").trimmed();
    if (!editando() || cpf.isEmpty())
        return;
    if (!buscaCPFLido) {
        BuscaParametro(QStringLiteral("BuscaCPF"), xBuscaCPF);
        buscaCPFLido = true;
    }
    if (xBuscaCPF == QLatin1String("S"))
        AvisaDocumentoRepetido(true, cpf, d::codigoAtual());
}

// The list answers 1 when a plan was chosen; any other answer leaves the patient's plan as it was.
void TCad_Pacientes::DBEdit8KeyF1()
{
    if (!editando())
        return;
    TConsultaConvenio* c = CriaConsultaConvenio();
    c->TeclaInicial.clear();
    if (c->Show() == 1)
        WS_UNIDADE::poe("CONVENIO", c->CodigoConv());
}

// Does nothing while browsing, because the chosen code is written straight into the patient's
// record.
void TCad_Pacientes::w_CEPKeyF1()
{
    if (!editando())
        return;
    TPesquisa* pesquisa = CriaPesquisa();
    pesquisa->Load(3);
    if (ui::Modal::exec(*pesquisa) == 1)
        WS_UNIDADE::poe("CEP", QString::number(pesquisa->Codigo()));
}

void TCad_Pacientes::w_CEPExit()
{
    DestacaCampoFocado();
}

void TCad_Pacientes::BotaoCEPLocalClick()
{
    namespace d = WS_UNIDADE;
    if (!editando())
        return;
    TPesquisaCEP* pesquisa = CriaPesquisaCEP();
    if (ui::Modal::exec(*pesquisa) != 1)
        return;
    // Each result field may be absent, in which case an empty text stands in for it.
    const QString cep = pesquisa->qPesquisaCEP ? pesquisa->qPesquisaCEP->asString() : QString();
    const QString cidade = pesquisa->qPesquisaCidade ? pesquisa->qPesquisaCidade->asString() : QString();
    const QString uf = pesquisa->qPesquisaUF ? pesquisa->qPesquisaUF->asString() : QString();
    // Only layout 10 needs the code's municipality on record. If the plan list isn't on this
    // patient's plan, layoutDoPlano gives -1 and this step is skipped.
    if (d::layoutDoPlano() == 10)
        RegistraCEPSUS(cep, cidade, uf);
    d::poe("CEP", cep);
}

// A missing configuration and a blank address both end in doing nothing. DataSourceStateChange
// tests the same key to enable the button.
void TCad_Pacientes::BotaoCEPInternetClick()
{
    const QString pagina =
        IniConfig ? IniConfig->readString(QStringLiteral("paciente"), QStringLiteral("paginacep")).trimmed() : QString();
    if (!pagina.isEmpty())
        QDesktopServices::openUrl(QUrl::fromUserInput(pagina));
}

void TCad_Pacientes::BotaoCEPCadastroClick()
{
    ui::Modal::exec(*CriaCEP());
}

void TCad_Pacientes::w_UFEnter()
{
    DestacaCampoFocado();
}

// Fills the list with the cities of the patient's current state on each entry, so a state changed
// meanwhile is picked up. It borrows the shared municipality dataset by swapping one line of its
// SQL.
void TCad_Pacientes::w_CidadeEnter()
{
    namespace d = WS_UNIDADE;
    w_Cidade->setPickListOnly(true);
    if (!editando())
        return;
    db::DataSet& municipio = *Dados->Municipio;
    const QString linhaAntes = municipio.sql().line(2);
    const bool estavaAberto = municipio.active();
    // The shared municipality list goes back as it was, whatever happens here.
    const auto volta = qScopeGuard([&] {
        municipio.close();
        municipio.sql().setLine(2, linhaAntes);
        if (estavaAberto)
            municipio.open();
    });
    // The dataset is closed before its condition is swapped, and the UF parameter exists only once
    // the new line is in place.
    municipio.close();
    municipio.sql().setLine(2, QStringLiteral("WHERE UFSIGLA = CAST(:UF AS VARCHAR(10))"));
    municipio.param(QStringLiteral("UF")).setValue(d::valor("UF"));
    municipio.open();
    QStringList nomes;
    for (municipio.first(); !municipio.eof(); municipio.next())
        nomes << municipio.field(QStringLiteral("MUNNOMEX")).asString().trimmed();
    const QString cidade = d::valor("CIDADE");
    w_Cidade->setItems(nomes);
    // The two searches differ only when a name is repeated. With the list A, B, B and the city B,
    // including selects index 1 and editing selects index 2. A city not in the list gives -1, no
    // selection.
    const int indice = incluindo() ? nomes.indexOf(cidade) : nomes.lastIndexOf(cidade);
    {
        // Signals are held back so that positioning the list isn't taken for a choice made by the
        // user.
        const QSignalBlocker quieto(w_Cidade);
        w_Cidade->setCurrentIndex(indice);
    }
}

void TCad_Pacientes::w_CidadeExit()
{
    if (incluindo())
        CEPGeralDaCidade(*Dados->Paciente);
}

// Needs both state and city, since a city name alone may exist in several states. If a condition
// fails or the postal database is unavailable, the list keeps its previous items.
void TCad_Pacientes::w_BairroEnter()
{
    namespace d = WS_UNIDADE;
    if (!editando() || d::valor("UF").isEmpty() || d::valor("CIDADE").isEmpty())
        return;
    db::Database* banco = BancoCEP();
    if (!banco)
        return;
    db::DataSet bairros(banco, TransacaoCEP());
    bairros.sql().setLines({QStringLiteral("SELECT UPPER( LOG_BAIRRO.BAI_NO ) AS BAIRRO"), QStringLiteral("FROM LOG_BAIRRO"),
                            QStringLiteral("LEFT JOIN LOG_LOCALIDADE ON ( "
                                           "LOG_LOCALIDADE.LOC_NU_SEQUENCIAL=LOG_BAIRRO.LOC_NU_SEQUENCIAL)"),
                            QStringLiteral("WHERE LOG_BAIRRO.UFE_SG = CAST(:UF AS VARCHAR(2)) AND "
                                           "UPPER(LOG_LOCALIDADE.LOC_NOSUB) = CAST(:CIDADE AS VARCHAR(200))"),
                            QStringLiteral("ORDER BY 1")});
    bairros.param(QStringLiteral("UF")).setValue(d::valor("UF"));
    // The query compares in capitals, so the city is trimmed and raised to capitals to match.
    bairros.param(QStringLiteral("CIDADE")).setValue(d::valor("CIDADE").trimmed().toUpper());
    bairros.open();
    QStringList nomes;
    for (; !bairros.eof(); bairros.next())
        nomes << bairros.field(QStringLiteral("BAIRRO")).asString();
    w_Bairro->setItems(nomes);
}

// The text without quotes is stored only if it differs, so a plain name isn't written again.
void TCad_Pacientes::w_BairroExit()
{
    namespace d = WS_UNIDADE;
    if (editando() && TiraAspas(d::valor("BAIRRO")) != d::valor("BAIRRO"))
        d::poe("BAIRRO", TiraAspas(d::valor("BAIRRO")));
}

// Limited to inclusion because the copy overwrites all the address columns, which would destroy
// the address of a registered patient.
void TCad_Pacientes::BotaoCopiaEnderecoClick()
{
    if (incluindo())
        CopiaEnderecoAnterior(*Dados->Paciente);
}

// Works while browsing too, since it only reads the address and hands it to the system's mail
// program.
void TCad_Pacientes::BotaoEmailClick()
{
    const QString email = WS_UNIDADE::valor("EMAIL").trimmed();
    if (!email.isEmpty())
        QDesktopServices::openUrl(QUrl(QStringLiteral("mailto:") + email));
}

void TCad_Pacientes::BotaoEtniaClick()
{
    if (editando())
        ui::Modal::exec(*CriaEtnia());
}

// Colour code "5" asks for an ethnicity at once. The button method repeats the editing test
// because it can also be called by a click.
void TCad_Pacientes::w_CorExit()
{
    if (editando() && WS_UNIDADE::valor("COR") == QLatin1String("5"))
        BotaoEtniaClick();
}
