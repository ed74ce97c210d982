// The attendance sheet and the record's print menus: the checks before the sheet, the
// blanks of its empty sections, the layout of the installation, the triage summary, the
// PDF copy for the signature, the sheet of all attendances, the templates, the Ctrl+I
// menu and the referral.
#include <QAction>
#include <QCursor>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

#include "consultation/desk/xCad_CPSMed_p.h"
#include "consultation/xEncaminhamento.h"
#include "consultation/xGanchosCPSMed.h"
#include "core/xParametros.h"
#include "core/xRotinasExternas.h"
#include "data/atendimento/xRegrasAtendimento.h"
#include "data/xDados.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/Modal.h"

namespace {
namespace WS_UNIDADE {

// Prepares and starts the printing of an attendance: it checks the record, completes it, chooses a
// layout and passes the work to hooks held in GanchosCPSMed. ligaImpressao connects the menus and
// disables several entries whose hook is empty. FichadoAtendimentoClick is the main path; its
// order matters, because it may post changes to CPS1 before the hook receives the form.
// EscolheLeiauteFicha, RefazResumoTriagem and ResumoTriagem take their decisions from their
// arguments alone. The diagnosis setting is kept in d_ and shared with the referral form.
bool simImpressao(const char* nome)
{
    return ValorParametro(nome) == QLatin1String("S");
}

// A missing key and a null value both give an empty string. A double is written with at most 15
// significant digits and a decimal comma, so 36.5 reads "36,5" and 70.0 reads "70".
QString textoDeObs(const QVariantMap& obs, const char* campo)
{
    const QVariant v = obs.value(QString::fromLatin1(campo));
    if (v.isNull())
        return {};
    // Decimals read as the sheet's users write them.
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
        return QString::number(v.toDouble(), 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
    return v.toString();
}

}  // namespace WS_UNIDADE
}  // namespace

void TCad_CPSMed::ligaImpressao()
{
    // The hooks are tested here to enable or disable entries, so a hook installed after this call
    // leaves its entry disabled. The handlers fetch the hook again at the click.
    const GanchosCPSMed& g = Ganchos_CPSMed();
    ui::connect(d_->FichadoAtendimento0, &QAction::triggered, this, [this] { FichadoAtendimentoClick(d_->FichadoAtendimento0->data().toInt()); });
    ui::connect(d_->FichadoAtendimento1, &QAction::triggered, this, [this] { FichadoAtendimentoClick(d_->FichadoAtendimento1->data().toInt()); });
    // These values become the tag of FichadoAtendimentoClick, where anything but 0 sets
    // pedido.direto. They are read at the click, so a later setData changes what the entry does.
    d_->FichadoAtendimento0->setData(1);
    d_->FichadoAtendimento1->setData(0);
    ui::connect(d_->FichadeTodososAtendimento1, &QAction::triggered, this, &TCad_CPSMed::FichadeTodososAtendimento1Click);
    // The menu's own signal carries the chosen action, so one connection serves every template
    // entry, whenever it was added.
    connect(d_->Personalizado1, &QMenu::triggered, this, [this](QAction* a) { ui::guarded([&] { PersonalizadoClick(a); }); });
    // Visibility is decided once, at this point, so the templates must already be in the menu when
    // ligaImpressao runs.
    d_->Personalizado1->menuAction()->setVisible(!d_->Personalizado1->isEmpty());
    ui::connect(d_->FichaEncaminhamento1, &QAction::triggered, this, &TCad_CPSMed::FichaEncaminhamento1Click);
    ui::connect(d_->BotaoEncaminhamento, &QPushButton::clicked, this, &TCad_CPSMed::BotaoEncaminhamentoClick);
    ui::connect(d_->BitBtn2, &QPushButton::clicked, this, &TCad_CPSMed::BitBtn2Click);
    if (g.FichaAPAC)
        ui::connect(d_->FichaAPAC1, &QAction::triggered, this, [this] { Ganchos_CPSMed().FichaAPAC(*this); });
    d_->FichaAPAC1->setEnabled(bool(g.FichaAPAC));
    if (g.FichaInternacao)
        ui::connect(d_->FichaInternacao1, &QAction::triggered, this, [this] { Ganchos_CPSMed().FichaInternacao(*this); });
    d_->FichaInternacao1->setEnabled(bool(g.FichaInternacao));
    d_->FichadeTodososAtendimento1->setEnabled(bool(g.ImprimeFichaTodos));
    d_->FichaEncaminhamento1->setEnabled(bool(g.FichaEncaminhamento));
    // No form for the state blood centre's requests exists in this system.
    d_->BotaoHemoba->setVisible(false);

    d_->PopupImprimir = new QMenu(this);
    d_->PopupImprimir->setObjectName(QStringLiteral("PopupImprimir"));
    auto item = [this](const char* nome, const QString& legenda) {
        QAction* a = d_->PopupImprimir->addAction(legenda);
        a->setObjectName(QString::fromLatin1(nome));
        return a;
    };
    d_->ImprimirFicha1 = item("ImprimirFicha1", QStringLiteral("&1 - Ficha de Atendimento"));
    d_->ImprimirReceita1 = item("ImprimirReceita1", QStringLiteral("&2 - Receita Médica"));
    d_->ImprimirAtestado1 = item("ImprimirAtestado1", QStringLiteral("&3 - Atestado Médico"));
    d_->ImprimirDeclaracao1 = item("ImprimirDeclaracao1", QStringLiteral("&4 - Declaração de Comparecimento"));
    d_->ImprimirExames1 = item("ImprimirExames1", QStringLiteral("&5 - Exames"));
    ui::connect(d_->ImprimirFicha1, &QAction::triggered, this, [this] { FichadoAtendimentoClick(0); });
    // Each row pairs an action with a pointer to a hook member rather than with the hook itself,
    // so the loop can test the hook now and the click can read its current value.
    const std::pair<QAction*, std::function<void(TCad_CPSMed&)> GanchosCPSMed::*> outros[] = {
        {d_->ImprimirReceita1, &GanchosCPSMed::ReceitaMedica},
        {d_->ImprimirAtestado1, &GanchosCPSMed::AtestadoMedico},
        {d_->ImprimirDeclaracao1, &GanchosCPSMed::DeclaracaoComparecimento},
    };
    for (const auto& [a, membro] : outros) {
        a->setEnabled(bool(g.*membro));
        // The member pointer is copied into the closure because the loop's binding is gone by the
        // time of the click. The hook is tested again there, as it may have been emptied since.
        ui::connect(a, &QAction::triggered, this, [this, membro = membro] {
            if (const auto& f = Ganchos_CPSMed().*membro)
                f(*this);
        });
    }
    d_->ImprimirExames1->setEnabled(bool(g.ImprimeExames));
    ui::connect(d_->ImprimirExames1, &QAction::triggered, this, &TCad_CPSMed::ExamesClick);
}

// On the images tab of the exams page the button prints the images directly. Elsewhere it opens
// the menu, after offering to save a record being edited.
void TCad_CPSMed::BitBtn2Click()
{
    AjustaItensPrograma();
    if (PaginaRegistro() == d_->AbaExames && d_->PageControl4->currentWidget() == d_->TabSheet8) {
        ImprimeImagensExame();
        return;
    }
    // Answering no leaves the record in edit and the menu still opens. If the post throws, the
    // menu does not open.
    db::DataSet& cps1 = *dados_.CPS1;
    if ((cps1.state() == db::State::Edit || cps1.state() == db::State::Insert) &&
        ui::Dialogs::ask(QStringLiteral("Atendimento em edição. Deseja Gravar?")))
        cps1.post();
    // The point (0, height) is the button's lower left corner, so the menu drops from beneath it.
    d_->MenuImprimeRel->popup(d_->BitBtn2->mapToGlobal(QPoint(0, d_->BitBtn2->height())));
}

// More than one setting can be on at once, and the order of the tests settles which wins: with
// both tupaa and upa true the result is TUPAa. Moving a test changes the sheet such installations
// print.
LeiauteFicha TCad_CPSMed::EscolheLeiauteFicha(bool tupaa, bool oftalmo, bool pareada, bool upa)
{
    if (tupaa)
        return LeiauteFicha::TUPAa;
    if (oftalmo)
        return LeiauteFicha::Oftalmo;
    if (pareada)
        return LeiauteFicha::UPAaPareada;
    if (upa)
        return LeiauteFicha::UPA;
    return LeiauteFicha::Padrao;
}

// Says whether the stored summary may be rebuilt. A blank one is rebuilt even with the outside
// import on. Otherwise, without the import, it is rebuilt up to day 59 after the attendance and
// kept from day 60 on; an invalid attendance date sets no limit.
bool TCad_CPSMed::RefazResumoTriagem(const QString& atual, const QDate& atendimento, const QDate& hoje,
                                     bool importacaoExterna)
{
    if (atual.trimmed().isEmpty())
        return true;
    // The outside triage import wrote this summary: a print never replaces it.
    if (importacaoExterna)
        return false;
    return !(atendimento.isValid() && hoje >= atendimento.addDays(60));
}

// Builds the summary from one CPSOBS row keyed by column name. Parts with no value are left out
// with their label, so an empty map gives an empty text.
QString TCad_CPSMed::ResumoTriagem(const QVariantMap& obs)
{
    using WS_UNIDADE::textoDeObs;
    QString t;
    if (!textoDeObs(obs, "CG_SINTOMA").isEmpty())
        t += QStringLiteral("Sintoma:") + textoDeObs(obs, "CG_SINTOMA") + QStringLiteral(", ");
    if (!textoDeObs(obs, "CG_MEDICACAOUSO").isEmpty())
        t += QStringLiteral("Medicamento em Uso:") + textoDeObs(obs, "CG_MEDICACAOUSO").trimmed() + QStringLiteral(", ");
    if (!textoDeObs(obs, "CG_ALERGIA").isEmpty())
        t += QStringLiteral("Alergia Medicamentosa:") + textoDeObs(obs, "CG_ALERGIA").trimmed() + QStringLiteral("\r\n");
    const QString dor = textoDeObs(obs, "CG_ESCALADEDOR").trimmed();
    static const char* const escalas[] = {"Sem dor", "Dor leve", "Pequena dor", "Dor média", "Dor Intensa",
                                          "Insuportável"};
    bool ok = false;
    // An empty or non-numeric value leaves ok false and prints no scale. The range test keeps the
    // index within the six labels: "3" gives "Dor média" and "6" prints nothing.
    const int nivel = dor.toInt(&ok);
    if (ok && nivel >= 0 && nivel <= 5)
        t += QStringLiteral("Escala de Dor:") + QString::fromUtf8(escalas[nivel]) + QStringLiteral(", ");
    const std::pair<const char*, const char*> sinais[] = {
        {"PA", "Pressão Arterial:"}, {"FC", "Fc(bpm):"},     {"RF", "Fr(ipm):"},        {"SP02", "Spo2(%):"},
        {"TEMP", "Temp(Cº):"},       {"HTG", "HGT(mg/dl):"}, {"PESO", "Peso (Kg):"}, {"ALTURA", "Altura(cm):"}};
    for (const auto& [campo, rotulo] : sinais) {
        const QString v = textoDeObs(obs, campo).trimmed();
        if (!v.isEmpty())
            t += QString::fromUtf8(rotulo) + v + QStringLiteral(", ");
    }
    // For the three habits any non-blank content counts as yes; the text itself is not printed.
    if (!textoDeObs(obs, "CG_HABITOVIDA").trimmed().isEmpty())
        t += QStringLiteral(" Tabagismo:SIM, ");
    if (!textoDeObs(obs, "HABITOVIDA3").trimmed().isEmpty())
        t += QStringLiteral(" Drogas ilícitas:SIM, ");
    if (!textoDeObs(obs, "HABITOVIDA2").trimmed().isEmpty())
        t += QStringLiteral(" Etilismo:SIM ");
    return t;
}

// Steps run from checks that may stop the print, through changes saved to the record, to the hook
// that prints. A tag of 0 leaves pedido.direto false, any other sets it, and 7 also asks for the
// PDF copy when the layout is TUPAa.
void TCad_CPSMed::FichadoAtendimentoClick(int tag)
{
    using namespace WS_UNIDADE;
    db::DataSet& cps1 = *dados_.CPS1;
    if (!cps1.active() || cps1.isEmpty())
        return;
    // 1, 2. The diagnosis (unless the installation lets it go) and the complaint.
    if (d_->xExigeCIDAtendimentoProf.isEmpty())
        d_->xExigeCIDAtendimentoProf = ValorParametro("ExigeCIDAtendimentoProf");
    // Only the exact value "N" waives the diagnosis, so an unset parameter requires it. Focus goes
    // to the diagnosis box so that the user can fill it at once.
    if (d_->xExigeCIDAtendimentoProf != QLatin1String("N") && cps1.field(QStringLiteral("A_CID")).asString().trimmed().isEmpty()) {
        ui::Dialogs::error(QStringLiteral("É necessário o preenchimento do CID\rAntes de imprimir atendimento"));
        d_->w_CID10->setFocus();
        return;
    }
    // This has to come before the blanks of step 4: a null complaint turned into one space would
    // no longer be null and would pass.
    if (cps1.field(QStringLiteral("ATENDIMENTO")).isNull()) {
        ui::Dialogs::error(QStringLiteral("É necessário o preenchimento da queixa do paciente"));
        return;
    }
    const GanchosCPSMed& g = Ganchos_CPSMed();
    // 3. The oncology record prints its own sheet.
    if (ExistePagina(d_->TabOnco) && PaginaRegistro() == d_->TabOnco) {
        if (g.ImprimeFichaOncologia)
            g.ImprimeFichaOncologia(*this);
        // Returns even when no hook is installed, so the oncology page does not fall back to the
        // general sheet. It also leaves before step 4, so no blanks are written for it.
        return;
    }
    // 4. Empty sections print as one blank. An attendance the rules keep closed (billing
    // batch, date locks) is printed as it is.
    bool falta = false;
    for (const char* c : {"ATENDIMENTO", "ANTECEDENTE", "EXAME", "RESULTADO", "TRATAMENTO"})
        falta = falta || cps1.field(QString::fromLatin1(c)).isNull();
    // A record with all five sections filled is neither edited nor posted, so printing it again
    // changes nothing here.
    if (falta) {
        try {
            if (cps1.state() == db::State::Browse)
                cps1.edit();
            for (const char* c : {"ATENDIMENTO", "ANTECEDENTE", "EXAME", "RESULTADO", "TRATAMENTO"})
                if (cps1.field(QString::fromLatin1(c)).isNull())
                    cps1.field(QString::fromLatin1(c)).setValue(QStringLiteral(" "));
            cps1.post();
        } catch (const db::Abort&) {
            // The abort is swallowed so that the print goes on. Cancelling returns the record to
            // browse and drops the blanks, together with any other change pending in that edit.
            // Other exceptions still leave the method.
            if (cps1.state() != db::State::Browse)
                cps1.cancel();
        }
    }
    // Unlike the oncology page, this one is tested after step 4, so its empty sections have had
    // their blanks. It too returns without a hook.
    if (ExistePagina(d_->tsObstetra) && PaginaRegistro() == d_->tsObstetra) {
        if (g.ImprimeFichaObstetrica)
            g.ImprimeFichaObstetrica(*this);
        return;
    }
    // 6. The installation's layout.
    const bool importacaoExterna = d_->xToLife == QLatin1String("S") || d_->xSalus == QLatin1String("S");
    // Either import flag is enough to ask for the UPA layout, but the first three settings are
    // tested earlier and override it.
    const LeiauteFicha leiaute = EscolheLeiauteFicha(
        simImpressao("Ficha_CPSMed_TUPAa"),
        BuscaParametroUsuario(QStringLiteral("oftalmoUsuario"), QStringLiteral("S")) == QLatin1String("S"),
        simImpressao("FichaUnidadePareada"),
        importacaoExterna || d_->ImprimeFichacomClasseR == QLatin1String("S") || simImpressao("FichaUnidadeEmergencia"));
    PedidoFichaAtendimento pedido;
    pedido.leiaute = leiaute;
    pedido.direto = tag != 0;
    // The doctor's signature is loaded just for these two layouts; for the others the field keeps
    // its initial value.
    if (leiaute == LeiauteFicha::Padrao || leiaute == LeiauteFicha::Oftalmo)
        pedido.assinaturaMedico = CarregaAssinaturaMedico();
    const QString codigocps = cps1.field(QStringLiteral("CODIGOCPS")).asString();
    // 7. The copy the signature service signs.
    if (leiaute == LeiauteFicha::TUPAa && tag == 7) {
        // For attendance 123 the copy goes to prontuario_123/atendimento_123.pdf under the
        // configured folder. With no folder configured, arquivoPDF stays unset and the print
        // continues.
        QString pasta;
        PastaProntuario(pasta);
        if (!pasta.isEmpty())
            pedido.arquivoPDF = QDir(pasta).filePath(QStringLiteral("prontuario_") + codigocps + QStringLiteral("/atendimento_") +
                                                     codigocps + QStringLiteral(".pdf"));
        // Only the folder for the signed copy is made here, parents included; no file is written
        // to it at this point.
        const QString assinados = ValorParametro("pasta_prontuario_assinado").trimmed();
        if (!assinados.isEmpty())
            QDir().mkpath(QDir(assinados).filePath(QStringLiteral("prontuario_") + codigocps));
    }
    // 8. The triage summary.
    if (leiaute == LeiauteFicha::UPA) {
        if (d_->ImprimeFichacomClasseR == QLatin1String("S") || simImpressao("FichaResumoTriagem")) {
            const db::Field& tolife = cps1.field(QStringLiteral("TOLIFE"));
            // A null summary and an empty one are treated alike, and both lead to a rebuild.
            const QString atual = tolife.isNull() ? QString() : tolife.asString();
            if (RefazResumoTriagem(atual, cps1.field(QStringLiteral("A_DATAFAT")).asDate(), QDate::currentDate(),
                                   importacaoExterna)) {
                // Without a CPSOBS row the map stays empty, and the summary posted below is then
                // an empty text.
                QVariantMap obs;
                db::Statement s(*dados_.conexoes().Fatura, dados_.conexoes().TransFatura);
                s.setSql(QStringLiteral("SELECT FIRST 1 * FROM CPSOBS WHERE CODIGOCPS = :CODIGOCPS"));
                s.param(QStringLiteral("CODIGOCPS")).setValue(cps1.field(QStringLiteral("CODIGOCPS")).value());
                s.execute();
                if (s.next())
                    for (int i = 0; i < int(s.columns().size()); ++i)
                        obs.insert(s.columns()[size_t(i)].name, s.value(i));
                s.close();
                // The object lives to the end of this block, so it covers both the edit and the
                // post. Narrowing its scope would leave the post outside it.
                TRegrasAtendimento::LiberaEdicao libera(TRegrasAtendimento::Liberacao::Tudo);
                if (cps1.state() == db::State::Browse)
                    cps1.edit();
                // The summary is posted before the hook is called, so the sheet is built from a
                // record that already holds it.
                cps1.field(QStringLiteral("TOLIFE")).setValue(ResumoTriagem(obs));
                cps1.post();
            }
        }
        // Set for the UPA layout whether or not a summary was written.
        d_->vemimpressao = true;
    }
    // 9. The professional who writes free text prints the sheet without its headings.
    pedido.comCabecalhos = !(dados_.PesquisaMed->active() && !dados_.PesquisaMed->isEmpty() &&
                             dados_.PesquisaMed->field(QStringLiteral("BRANCO")).asString() == QLatin1String("S"));
    // Without this hook nothing prints, yet the blanks and the summary posted above stay saved.
    if (g.ImprimeFichaAtendimento)
        g.ImprimeFichaAtendimento(*this, pedido);
}

void TCad_CPSMed::FichadeTodososAtendimento1Click()
{
    const auto& imprime = Ganchos_CPSMed().ImprimeFichaTodos;
    if (!imprime)
        return;
    // The history box does not repaint and the button rests while the sheet is built.
    d_->w_ObsTotal->setUpdatesEnabled(false);
    d_->BitBtn2->setEnabled(false);
    // The destructor restores the screen on normal return and also when the hook throws. The
    // button comes back enabled only if CPS1 is in browse, so a record in edit leaves it disabled.
    struct Volta {
        TCad_CPSMed* m;
        ~Volta()
        {
            m->w_ObsTotal()->setUpdatesEnabled(true);
            m->BitBtn2()->setEnabled(m->dados().CPS1->state() == db::State::Browse);
        }
    } volta{this};
    imprime(*this, d_->w_ObsTotal->toPlainText());
}

void TCad_CPSMed::PersonalizadoClick(QAction* item)
{
    const auto& imprime = Ganchos_CPSMed().ImprimeModelo;
    if (!item || !imprime)
        return;
    // The ampersand marks the keyboard shortcut and is not part of the name. "&Alta" becomes
    // "Alta", and the query looks for "ALTA" against the upper-cased description.
    const QString titulo = QString(item->text()).remove(QLatin1Char('&'));
    // If no template matches, the result is null, its text is empty, and the page keeps its normal
    // orientation.
    const QVariant layout = db::scalar(*dados_.conexoes().Fatura,
                                       QStringLiteral("SELECT FIRST 1 LAYOUT FROM MEMORANDO WHERE UPPER(DESCRICAO) = :D"),
                                       {{QStringLiteral("D"), titulo.toUpper()}}, dados_.conexoes().TransFatura);
    // Only an upper-case "H" turns the page.
    imprime(titulo, item->data().toInt(), layout.toString().trimmed() == QLatin1String("H"));
}

void TCad_CPSMed::FichaEncaminhamento1Click()
{
    const auto& abre = Ganchos_CPSMed().FichaEncaminhamento;
    db::DataSet& cps1 = *dados_.CPS1;
    if (!abre || !cps1.active() || cps1.isEmpty())
        return;
    // Shares the cached setting with FichadoAtendimentoClick, so whichever runs first reads it.
    // While the value is blank it is read again on each call.
    if (d_->xExigeCIDAtendimentoProf.isEmpty())
        d_->xExigeCIDAtendimentoProf = ValorParametro("ExigeCIDAtendimentoProf");
    if (d_->xExigeCIDAtendimentoProf != QLatin1String("N") && cps1.field(QStringLiteral("A_CID")).asString().trimmed().isEmpty()) {
        ui::Dialogs::error(QStringLiteral("É necessário o preenchimento do CID"));
        return;
    }
    abre(*this);
}

void TCad_CPSMed::BotaoEncaminhamentoClick()
{
    // The form works on the current attendance, so without a row it is not opened.
    if (!dados_.CPS1->active() || dados_.CPS1->isEmpty())
        return;
    ui::Modal::exec(TEncaminhamento::Instancia(dados_, this));
}

void TCad_CPSMed::ActImprimirExecute()
{
    // The menu appears at a fixed screen point, since the shortcut has no button to hang it from.
    d_->PopupImprimir->popup(QPoint(400, 300));
}
