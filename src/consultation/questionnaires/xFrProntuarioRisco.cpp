/*
 * Supplies the steps of the record frame's risk-classification mode: LigaModoRisco assigns them,
 * and the frame runs them while loading, before saving an answer and from its buttons. Loading
 * copies answers into the shared attendance CPS1, may charge procedures to its account and sets
 * its severity, unless it is already billed. CopiaRespostaRisco and ClasseRespostaRisco decide
 * from texts alone what changes, and passoResposta does the writing. CPS1 is shared, so
 * atendimentoDoDono puts it on the frame's owner before a step writes to it. Printing leaves the
 * author and date on the frame for the signature to use.
 */
#include "consultation/questionnaires/xFrProntuarioRisco.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QVBoxLayout>

#include "consultation/questionnaires/xFrProntuario.h"
#include "consultation/questionnaires/xPainelCategoria.h"
#include "core/xParametros.h"
#include "data/xDados.h"
#include "data/xLancaItemConta.h"
#include "data/xLancaItemUmaVez.h"
#include "data/xServicoAssinatura.h"
#include "platform/db/DataSet.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "platform/devices/PainelChamada.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/util/IniFile.h"

namespace {
namespace WS_UNIDADE {

// The leading run of letters and digits of a question: "PA" of "PA (mmHg)", "PAS" of
// "PAS", "FREQUÊNCIA" of "FREQUÊNCIA CARDÍACA".
QString inicioDaPergunta(const QString& texto)
{
    // Callers compare this run for equality, which keeps "PAS" from being taken for "PA". A text
    // that starts with a sign or a blank gives an empty run.
    int n = 0;
    while (n < texto.size() && texto.at(n).isLetterOrNumber())
        ++n;
    return texto.left(n);
}

// Asked before fields are read or written: a closed or empty data set has no current row.
bool temLinhaRisco(const db::DataSet& ds)
{
    return ds.active() && !ds.isEmpty();
}

// The shared attendance on the frame's owner.
db::DataSet& atendimentoDoDono(const TFrProntuarios& frame)
{
    db::DataSet& cps1 = *Dados->CPS1;
    const int dono = int(frame.Cps);
    // Moves the shared row only when it is not already on the owner. With an owner of 0 or less
    // the row stays where it is, and there may be none, so callers test temLinhaRisco on the
    // result.
    if (dono > 0 && (!temLinhaRisco(cps1) || cps1.field(QStringLiteral("CODIGOCPS")).asInteger() != dono))
        Dados->PosicionaNaChave(cps1, dono);
    return cps1;
}

// No attendance row counts as not billed, so antesDeGravar lets the answer be saved in that case.
bool faturado(db::DataSet& cps1)
{
    return temLinhaRisco(cps1) && cps1.field(QStringLiteral("FATURA")).asLargeInt() != 0;
}

// Ties a measurement to the parameter that turns its charge on, the parameter naming the
// professional, and the group and code of the account item. The parameter names are lookup keys
// and must match the stored ones letter by letter.
struct ItemAfericao {
    AfericaoRisco afericao;
    const char *chave, *profissional, *grupo, *codigo;
};
constexpr ItemAfericao kAfericoes[] = {
    {AfericaoRisco::Glicemia, "AferricaoGlicemia", "PAfericaoGlicemia", "02", "14010015"},
    {AfericaoRisco::PressaoArterial, "AferricaoPA", "PAfericaoPA", "03", "01100039"},
    {AfericaoRisco::Peso, "AferricaoPeso", "PAfericaoPeso", "01", "01040024"},
    {AfericaoRisco::Temperatura, "AferricaoTemp", "PAfericaoTemp", "03", "01100250"},
};

// One account item of `grupo` and `codigo` for the attendance, once; a failure leaves the
// account as it was and is reported, and the classification goes on.
void lancaItemRisco(db::DataSet& cps1, const QString& grupo, const QString& codigo, int medico)
{
    try {
        // Loading runs the answer steps again, so the charge must go through the once-only call; a
        // plain LancaItemConta would add an item at each load.
        LancaItemUmaVez(*Dados, cps1.field(QStringLiteral("CODIGOCPS")).value(), grupo, codigo, [&] {
            LancaItemConta(*Dados, grupo, codigo, medico, false, Dados->BuscaEspecialidade(Dados->medicoatualsistema));
        });
    } catch (const db::Abort&) {
        // The item rules showed why.
    } catch (...) {
        ui::Application::handleException(std::current_exception());
    }
}

// The charge for a measurement depends on this test. A plan that is not found gives an empty text,
// which is not "10", so nothing is charged.
bool planoSUS(db::DataSet& cps1)
{
    const TDados::Conexoes& c = Dados->conexoes();
    return db::scalar(*c.Fatura, QStringLiteral("SELECT FROMCONVENIO FROM CONVENIO WHERE CONVENIO = :CONVENIO"),
                      {{QStringLiteral("CONVENIO"), cps1.field(QStringLiteral("CONVENIO")).value()}}, c.TransFatura)
               .toString()
               .trimmed() == QLatin1String("10");
}

// Charges the item when its parameter is exactly "S". The professional is the one set for the
// measurement; empty or "0" falls back to the current doctor, so "15" charges under 15 and "0"
// under medicoatualsistema.
void lancaAfericao(db::DataSet& cps1, AfericaoRisco a)
{
    for (const ItemAfericao& i : kAfericoes) {
        if (i.afericao != a || ValorParametro(i.chave).trimmed() != QLatin1String("S"))
            continue;
        const QString profissional = ValorParametro(i.profissional).trimmed();
        const int medico = !profissional.isEmpty() && profissional != QLatin1String("0") ? profissional.toInt()
                                                                                          : Dados->medicoatualsistema.toInt();
        lancaItemRisco(cps1, QString::fromLatin1(i.grupo), QString::fromLatin1(i.codigo), medico);
    }
}

// The answer row the signature names: the first of the model's last section, read by the
// print (or at the signature when nothing was printed).
struct LinhaAssinada {
    QVariant usuario;
    QDateTime data;
};

LinhaAssinada primeiraDaUltimaSecao(TFrProntuarios& frame)
{
    const QList<TPainelCategoria*> paineis = frame.Paineis();
    // MontaPaineis names panels "Secao" plus the id, so "Secao12" gives 12. Without panels the
    // section is 0.
    const int secao = paineis.isEmpty() ? 0 : paineis.last()->objectName().mid(5).toInt();
    db::Statement st(*Dados->conexoes().Fatura, Dados->conexoes().TransFatura);
    st.setSql(QStringLiteral("SELECT FIRST 1 P.USER1, P.DATA1 FROM PRONTUARIO P "
                             "JOIN PRONTUARIO_PERGUNTA Q ON Q.ID_PRONT_PERG = P.ID_PRONT_PERG "
                             "WHERE P.PRONT_CPS = :CPS AND Q.PRONT_PERG_GRUPO = :SECAO ORDER BY P.ID_PRONT"));
    st.param(QStringLiteral("CPS")).setValue(frame.Cps);
    st.param(QStringLiteral("SECAO")).setValue(secao);
    st.execute();
    LinhaAssinada linha;
    // With no row found, user and date stay invalid; assinatura relies on that to tell that there
    // is nothing to reuse.
    if (st.next()) {
        linha.usuario = st.value(0);
        linha.data = st.value(1).toDateTime();
    }
    st.close();
    return linha;
}

QString nomeDoUsuario(const QVariant& codigo)
{
    if (codigo.isNull())
        return {};
    return db::scalar(*Dados->conexoes().Fatura, QStringLiteral("SELECT A_NOME FROM USUARIOS WHERE CODIGO = :C"),
                      {{QStringLiteral("C"), codigo}}, Dados->conexoes().TransFatura)
        .toString()
        .trimmed();
}

// The model the frame reloads after a refused change: 1 for the "ZAFT" sheet, otherwise the
// protocol parameter, or 2 when that is empty.
int modeloRecarga()
{
    if (ValorParametro("FolhaClassifRisco").trimmed().toUpper() == QLatin1String("ZAFT"))
        return 1;
    const QString p = ValorParametro("CodigoProtocoloClassifRisco").trimmed();
    return p.isEmpty() ? 2 : p.toInt();
}

void preparaCarga(TFrProntuarios& frame)
{
    // Read before each load in this mode, so a changed parameter takes effect the next time a
    // record is shown.
    frame.GroupBoxProfissional->setVisible(ValorParametro("PerguntaMedicoRespClassifRisco").trimmed() == QLatin1String("S"));
}

// Called once for each stored answer while the sections are built. It has three parts: copy the
// answer into attendance columns, charge the measurements it proves, and set the severity. It
// repeats at every load, so it has to tolerate answers already copied.
void passoResposta(TFrProntuarios& frame, const RespostaFrame& r, const QString& secao)
{
    db::DataSet& cps1 = atendimentoDoDono(frame);
    // A billed attendance keeps what it was billed with.
    if (!temLinhaRisco(cps1) || faturado(cps1))
        return;
    // Values now stored, passed as text so that CopiaRespostaRisco can leave out several answers
    // that would change nothing.
    const QVariantMap atual{{QStringLiteral("HGT"), cps1.field(QStringLiteral("HGT")).asString()},
                            {QStringLiteral("TA2"), cps1.field(QStringLiteral("TA2")).asString()},
                            {QStringLiteral("FR"), cps1.field(QStringLiteral("FR")).asString()},
                            {QStringLiteral("CORONAVIRUS"), cps1.field(QStringLiteral("CORONAVIRUS")).asString()}};
    const QString resposta = r.Resposta.toString();
    const CopiaRisco copia = CopiaRespostaRisco(r.Descricao, resposta, atual);
    if (!copia.colunas.isEmpty()) {
        try {
            cps1.edit();
            for (const auto& [coluna, valor] : copia.colunas)
                cps1.field(coluna).setValue(valor);
            cps1.post();
        } catch (...) {
            // A failed copy must not leave the shared attendance in edit. The error ends here, and
            // the charges and the severity below are still handled.
            if (cps1.state() == db::State::Edit)
                cps1.cancel();
        }
    }
    // Measurements are charged for this plan alone; the plan is looked up only when there is
    // something to charge.
    if (!copia.afericoes.isEmpty() && planoSUS(cps1))
        for (const AfericaoRisco a : copia.afericoes)
            lancaAfericao(cps1, a);
    // A value comes back only when the answer names a colour different from the stored class, so
    // an unchanged severity causes no write.
    if (const std::optional<QString> classe =
            ClasseRespostaRisco(secao, resposta, cps1.field(QStringLiteral("GRAVIDADE")).asString())) {
        cps1.edit();
        cps1.field(QStringLiteral("GRAVIDADE")).setValue(*classe);
        cps1.post();
    }
}

void aposCarga(TFrProntuarios& frame)
{
    const QString ip = ValorParametro("PainelIP").trimmed(), porta = ValorParametro("PainelPorta").trimmed();
    // Address and port are taken as a pair; if either is missing the frame keeps what it had.
    if (!ip.isEmpty() && !porta.isEmpty()) {
        frame.Painel_IP = ip;
        frame.Painel_Porta = porta;
    }
    db::DataSet& cps1 = *Dados->CPS1;
    if (!temLinhaRisco(cps1))
        return;
    const QString codigo = cps1.field(QStringLiteral("ESPECIALIDADE")).asString().trimmed();
    // Both sides are trimmed, so a padded code column still matches.
    const QString nome = db::scalar(*Dados->conexoes().Fatura,
                                    QStringLiteral("SELECT NOME FROM ESPECIALIDADE WHERE TRIM(CODESP) = :C"),
                                    {{QStringLiteral("C"), codigo}}, Dados->conexoes().TransFatura)
                             .toString();
    // Shows "code - name", or the code alone when the specialty is not found.
    frame.w_Esp->setText(nome.isEmpty() ? codigo : codigo + QStringLiteral(" - ") + nome);
}

// Asked by Edit1Exit before it writes. Returning false makes it drop the change, while the control
// still shows the new value; the reload below puts the stored one back.
bool antesDeGravar(TFrProntuarios& frame, QWidget*)
{
    db::DataSet& cps1 = atendimentoDoDono(frame);
    if (!faturado(cps1))
        return true;
    ui::Dialogs::error(QStringLiteral("Impossivel Modificar/Excluir Classificação de Risco\rCPS em lote de fatura. Lote:") +
                       cps1.field(QStringLiteral("FATURA")).asString());
    // The stored answers come back once the control that was left has finished.
    QPointer<TFrProntuarios> f(&frame);
    // Reloading at once would rebuild the controls while the one just left is still handling its
    // focus event, hence the zero timer. The owner is copied now, so the reload shows the
    // attendance that was refused even if the frame's owner changes first.
    const double dono = frame.Cps;
    QTimer::singleShot(0, &frame, [f, dono] {
        if (f)
            f->LoadProntuario(modeloRecarga(), dono, false);
    });
    return false;
}

// Calls the patient on the waiting-room panel. The patient is fixed first because the name sent is
// read from Dados->Paciente.
void paciente(TFrProntuarios& frame)
{
    db::DataSet& cps1 = atendimentoDoDono(frame);
    if (!temLinhaRisco(cps1))
        return;
    Dados->FixaPaciente(cps1.field(QStringLiteral("CODIGOPAC")).asString());
    QString ip = ValorParametro("PainelIP").trimmed(), porta = ValorParametro("PainelPorta").trimmed();
    // Each setting is looked up in the same order: the parameter, then the ini file, then the
    // built-in value. Address and port are resolved separately, so one can come from the parameter
    // and the other from the ini file.
    if (porta.isEmpty())
        porta = IniConfig ? IniConfig->readString(QStringLiteral("chamador"), QStringLiteral("porta"), QStringLiteral("2411")).trimmed()
                          : QStringLiteral("2411");
    if (ip.isEmpty())
        ip = IniConfig ? IniConfig->readString(QStringLiteral("chamador"), QStringLiteral("ip"), QStringLiteral("127.0.0.1")).trimmed()
                       : QStringLiteral("127.0.0.1");
    const QString nome = Dados->Paciente->field(QStringLiteral("A_NOME")).asString();
    if (!devices::ProtocoloPainelChamada::envia(ip, quint16(porta.toInt()),
                                                devices::ProtocoloPainelChamada::ClassificacaoRisco(nome)))
        ui::Dialogs::information(QStringLiteral("Painel de Chamada Ocupado. tentar Novamente."));
}

// Changes the attendance only after the user confirms by name; without a row or a patient name it
// ends silently.
void desistiu(TFrProntuarios& frame)
{
    db::DataSet& cps1 = atendimentoDoDono(frame);
    if (!temLinhaRisco(cps1))
        return;
    const QString nome = cps1.field(QStringLiteral("A_NOME")).asString();
    if (nome.trimmed().isEmpty())
        return;
    if (!ui::Dialogs::ask(QStringLiteral("Gostaria realmente de marcar o paciente ") + nome + QStringLiteral(" como desistente?")))
        return;
    cps1.edit();
    cps1.field(QStringLiteral("STATUS")).setValue(9);
    cps1.post();
}

void glasgow(TFrProntuarios& frame)
{
    // Glasgow needs an owner; without an assigned hook the step does nothing.
    if (frame.Cps <= 0) {
        ui::Dialogs::warning(QStringLiteral("Paciente não informado.\rSelecione um paciente!"));
        return;
    }
    if (const auto& mostra = Ganchos_RiscoFrame().MostraGlasgow)
        mostra(int(frame.Cps));
}

// Works in a fixed order: refuse a blank classification, post an open change of professional,
// store the answer being typed, and only then gather the data for the sheet. Moving the print
// earlier would show values not yet saved.
void imprimir(TFrProntuarios& frame)
{
    const TDados::Conexoes& c = Dados->conexoes();
    // The classification itself must be answered.
    db::Statement st(*c.Fatura, c.TransFatura);
    // When an option key is stored, the option's current text is used; otherwise the text in the
    // answer row. The outer join keeps answers without a key. The first ten letters in upper case
    // are enough to match "Classificação de Risco".
    st.setSql(QStringLiteral("SELECT CASE WHEN P.ID_PRONT_RESP IS NOT NULL THEN R.PRONT_RESPOSTA ELSE P.PRONT_RESPOSTA END FROM PRONTUARIO P "
                             "JOIN PRONTUARIO_PERGUNTA Q ON Q.ID_PRONT_PERG = P.ID_PRONT_PERG "
                             "LEFT JOIN PRONTUARIO_RESPOSTA R ON R.ID_PRONT_RESP = P.ID_PRONT_RESP "
                             "WHERE P.PRONT_CPS = :CPS AND UPPER(SUBSTRING(Q.PRONT_PERG_DESCRICAO FROM 1 FOR 10)) = 'CLASSIFICA' "
                             "ORDER BY P.ID_PRONT"));
    st.param(QStringLiteral("CPS")).setValue(frame.Cps);
    st.execute();
    const bool temClassificacao = st.next();
    const QString classificacao = temClassificacao ? st.value(0).toString() : QString();
    st.close();
    // A blank answer stops the print. A record that has no such question is printed.
    if (temClassificacao && classificacao.trimmed().isEmpty()) {
        ui::Dialogs::warning(QStringLiteral("Favor definir a Classificação de Risco"));
        return;
    }
    // The "Salvar" caption means that a change of professional is still open; the click posts it
    // first.
    if (auto* salvar = frame.findChild<QPushButton*>(QStringLiteral("SpeedButton1")); salvar && salvar->text() == QLatin1String("Salvar"))
        salvar->click();
    // A ModeloImp of 0 means not chosen yet. Once read from the parameter it stays on the frame
    // for later prints.
    if (frame.ModeloImp == 0) {
        const QString modelo = ValorParametro("ModeloImpClassRisco").trimmed();
        if (!modelo.isEmpty())
            frame.ModeloImp = modelo.toInt();
    }
    // The answer being typed is stored before the sheet reads the answers.
    frame.Panel3->setFocus();
    const LinhaAssinada linha = primeiraDaUltimaSecao(frame);
    // Kept on the frame so that assinatura can name the same author and date as the sheet. They
    // are set even when no print hook is assigned.
    frame.setProperty("USER1Assinatura", linha.usuario);
    frame.setProperty("DATA1Assinatura", linha.data);
    const auto& imprime = Ganchos_RiscoFrame().ImprimeFicha;
    if (!imprime)
        return;
    PedidoFichaRiscoFrame pedido;
    pedido.Cps = frame.Cps;
    pedido.GrupoPai = frame.GrupoPai;
    // An invalid date gives empty texts, so the sheet is still requested when no answer row was
    // found.
    pedido.wData = linha.data.toString(QStringLiteral("dd/MM/yyyy"));
    pedido.wHora = linha.data.toString(QStringLiteral("hh:mm"));
    pedido.wEnfermeiro = nomeDoUsuario(linha.usuario) + QStringLiteral(" / CR:") +
                         Dados->Vendedor->field(QStringLiteral("MATRICULA")).asString();
    imprime(pedido);
}

// Builds the signature request from the attendance, the patient and the author of the answers.
// Without an installed signing function or an attendance row it ends silently.
void assinatura(TFrProntuarios& frame)
{
    const ServicoAssinatura& servico = ServicoDeAssinatura();
    if (!servico.Assina)
        return;
    db::DataSet& cps1 = atendimentoDoDono(frame);
    if (!temLinhaRisco(cps1))
        return;
    QVariant usuario = frame.property("USER1Assinatura");
    QDateTime data = frame.property("DATA1Assinatura").toDateTime();
    // No author was left by a print, or the print found none, so the row is read now.
    if (!usuario.isValid()) {
        const LinhaAssinada linha = primeiraDaUltimaSecao(frame);
        usuario = linha.usuario;
        data = linha.data;
    }
    // Converted to an integer first: formatting the double directly would turn 1234567 into
    // "1.23457e+06".
    const QString chave = QString::number(qint64(frame.Cps));
    // Must come before the patient's and mother's names are read below.
    Dados->FixaPaciente(cps1.field(QStringLiteral("CODIGOPAC")).asString());
    DocumentoAssinatura d;
    d.tipo = TipoDocumentoAssinatura::ClassificacaoRisco;
    d.leiaute = LeiautePacoteAssinatura::Recuado;
    d.chave = chave;
    d.codicocps = chave;
    d.profissional = usuario.toString();
    d.data = data.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    d.paciente = Dados->Paciente->field(QStringLiteral("A_NOME")).asString();
    d.mae = Dados->Paciente->field(QStringLiteral("MAE")).asString();
    d.cid = cps1.field(QStringLiteral("A_CID")).asString();
    d.filename = QStringLiteral("CLASSISIFCACAO_DE_RISCO");
    d.prontuario = chave;
    d.registro = chave;
    servico.Assina(d, &frame);
}

// The attending professional and the specialty of the attendance, changed from the
// right column: "Alterar" opens the choice and the attendance's edit, "Salvar" stores it.
void alternaEdicao(QPushButton* botao, QComboBox* escolha, bool abre)
{
    // The caption is the state: alteraEscolha, especialidade and imprimir compare it to learn
    // whether an edit is open, so these texts must change together with those comparisons.
    escolha->setEnabled(abre);
    botao->setText(abre ? QStringLiteral("Salvar") : QStringLiteral("Alterar"));
}

// The query must give the key first and the shown text second. The choice held before is restored
// by key; if it is gone from the list, nothing is selected.
void preencheEscolha(QComboBox* escolha, const QString& sql)
{
    const QVariant atual = escolha->currentData();
    escolha->clear();
    db::Statement st(*Dados->conexoes().Fatura, Dados->conexoes().TransFatura);
    st.setSql(sql);
    st.execute();
    while (st.next())
        escolha->addItem(st.value(1).toString(), st.value(0));
    st.close();
    escolha->setCurrentIndex(escolha->findData(atual));
}

// "Alterar" fills the choice on the stored value and puts the attendance in edit;
// "Salvar" writes the chosen key into `coluna` and posts.
void alteraEscolha(TFrProntuarios& frame, const char* nomeBotao, const char* nomeEscolha, const QString& sql,
                   const char* coluna)
{
    auto* botao = frame.findChild<QPushButton*>(QString::fromLatin1(nomeBotao));
    auto* escolha = frame.findChild<QComboBox*>(QString::fromLatin1(nomeEscolha));
    db::DataSet& cps1 = atendimentoDoDono(frame);
    if (!botao || !escolha || !temLinhaRisco(cps1))
        return;
    const QString campo = QString::fromLatin1(coluna);
    if (botao->text() == QLatin1String("Alterar")) {
        preencheEscolha(escolha, sql);
        // Cleared first, so a stored value missing from the list shows as no choice and not as
        // whatever was selected before.
        escolha->setCurrentIndex(-1);
        for (int i = 0; i < escolha->count(); ++i)
            if (escolha->itemData(i).toString().trimmed() == cps1.field(campo).asString().trimmed())
                escolha->setCurrentIndex(i);
        // The shared attendance stays in edit from here until "Salvar".
        cps1.edit();
        alternaEdicao(botao, escolha, true);
        return;
    }
    alternaEdicao(botao, escolha, false);
    // Another step may have posted the attendance since "Alterar", as desistiu does, which ends
    // the edit; writing a field then needs a new one.
    if (cps1.state() == db::State::Browse)
        cps1.edit();
    // With nothing chosen the column keeps its value and the post still closes the edit.
    if (escolha->currentIndex() >= 0) {
        QVariant chave = escolha->currentData();
        // Text keys lose their padding; numeric keys are stored with their own type.
        if (chave.typeId() == QMetaType::QString)
            chave = chave.toString().trimmed();
        cps1.field(campo).setValue(chave);
    }
    cps1.post();
}

void profissional(TFrProntuarios& frame)
{
    alteraEscolha(frame, "SpeedButton1", "w_MedResp",
                  QStringLiteral("SELECT A_MEDICOS, A_NOME FROM MEDICOS WHERE COALESCE(ATIVO, 'S') <> 'N' ORDER BY A_NOME"),
                  "MEDRESP");
}

void especialidade(TFrProntuarios& frame)
{
    // Read before alteraEscolha, which flips the caption; afterwards "Salvar" could no longer be
    // told from "Alterar". The specialty label is refreshed after a save only.
    const bool salvando = frame.findChild<QPushButton*>(QStringLiteral("SpeedButton2")) &&
                          frame.findChild<QPushButton*>(QStringLiteral("SpeedButton2"))->text() == QLatin1String("Salvar");
    alteraEscolha(frame, "SpeedButton2", "w_Especialidade",
                  QStringLiteral("SELECT TRIM(CODESP), NOME FROM ESPECIALIDADE ORDER BY NOME"), "ESPECIALIDADE");
    if (salvando)
        aposCarga(frame);
}

void criaEscolhas(TFrProntuarios& frame)
{
    // The buttons exist after the first call, so assigning the mode to the same frame again adds
    // no second pair.
    if (frame.findChild<QPushButton*>(QStringLiteral("SpeedButton1")))
        return;
    auto monta = [&frame](QGroupBox* caixa, const char* nomeBotao, const char* nomeEscolha) {
        // A vertical layout the box already has is reused, since a widget can hold only one
        // layout.
        auto* layout = qobject_cast<QVBoxLayout*>(caixa->layout());
        if (!layout)
            layout = new QVBoxLayout(caixa);
        auto* escolha = new QComboBox(caixa);
        escolha->setObjectName(QString::fromLatin1(nomeEscolha));
        escolha->setEnabled(false);
        auto* botao = new QPushButton(QStringLiteral("Alterar"), caixa);
        botao->setObjectName(QString::fromLatin1(nomeBotao));
        layout->addWidget(escolha);
        layout->addWidget(botao);
        return botao;
    };
    QPushButton* b1 = monta(frame.GroupBoxProfissional, "SpeedButton1", "w_MedResp");
    QPushButton* b2 = monta(frame.GroupBoxEspecialidade, "SpeedButton2", "w_Especialidade");
    // The frame is the connection's context, so the captured reference is not used once the frame
    // is destroyed.
    QObject::connect(b1, &QPushButton::clicked, &frame, ui::guard([&frame] { profissional(frame); }));
    QObject::connect(b2, &QPushButton::clicked, &frame, ui::guard([&frame] { especialidade(frame); }));
}

}  // namespace WS_UNIDADE
}  // namespace

GanchosRiscoFrame& Ganchos_RiscoFrame()
{
    // Created at first use and returned by reference, so hooks assigned through any call are seen
    // by the rest of the program.
    static GanchosRiscoFrame ganchos;
    return ganchos;
}

// Brings a blood pressure to the "120x80" form: "120 80" becomes "120x80" by the pattern, "120 x
// 80" by losing its two blanks, and "120/80" stays as typed.
QString TextoPressaoRisco(const QString& resposta)
{
    const QString r = resposta.trimmed();
    static const QRegularExpression doisNumeros(QStringLiteral("^(\\d+) +(\\d+)$"));
    if (const QRegularExpressionMatch m = doisNumeros.match(r); m.hasMatch())
        return m.captured(1) + QLatin1Char('x') + m.captured(2);
    QString semBrancos = r;
    // Removes two blanks at most; further ones stay in the text.
    for (int vezes = 0; vezes < 2; ++vezes) {
        const int i = semBrancos.indexOf(QLatin1Char(' '));
        if (i < 0)
            break;
        semBrancos.remove(i, 1);
    }
    return semBrancos;
}

// Turns one answer into column values and measurements without touching the database. The tests
// are separate, so one question can pass several, and the columns are applied in list order: for a
// repeated column the last value stays.
CopiaRisco CopiaRespostaRisco(const QString& pergunta, const QString& resposta, const QVariantMap& atual)
{
    using WS_UNIDADE::inicioDaPergunta;
    CopiaRisco c;
    const QString texto = pergunta.trimmed().toUpper();
    const QString inicio = inicioDaPergunta(texto);
    const QString r = resposta.trimmed();
    auto escreve = [&c](const char* coluna, const QVariant& valor) { c.colunas.append({QString::fromLatin1(coluna), valor}); };
    // An HGT question reaches this twice below and must still count as one measurement.
    auto afere = [&c](AfericaoRisco a) {
        if (!c.afericoes.contains(a))
            c.afericoes.append(a);
    };
    auto atualDe = [&atual](const char* coluna) { return atual.value(QString::fromLatin1(coluna)).toString(); };
    // Tests the untrimmed text, so an answer of blanks alone goes on with an empty r; that is why
    // several tests below check r again.
    if (resposta.isEmpty())
        return c;
    if (inicio == QLatin1String("FC"))
        escreve("FC", r);
    if (inicio == QLatin1String("SPO2"))
        escreve("SPO2", r);
    if (inicio == QLatin1String("HGT")) {
        escreve("HGT", r);
        afere(AfericaoRisco::Glicemia);
    }
    if (texto.startsWith(QLatin1String("PESO"))) {
        // The Brazilian locale reads a comma as the decimal sign: "72.5" becomes "72,5" and gives
        // 72.5. A text that is not a number leaves PESO alone, yet the weighing is still listed.
        QString decimal = r;
        const int ponto = decimal.indexOf(QLatin1Char('.'));
        if (ponto >= 0)
            decimal[ponto] = QLatin1Char(',');
        bool numero = false;
        const double peso = QLocale(QLocale::Portuguese, QLocale::Brazil).toDouble(decimal, &numero);
        if (numero)
            escreve("PESO", peso);
        afere(AfericaoRisco::Peso);
    }
    // For an HGT question this follows the text written above: when "110" differs from the stored
    // value, the number 110 is added after it and is the one that stays.
    if ((texto.startsWith(QLatin1String("GLICEMIA")) || inicio == QLatin1String("HGT")) && r != atualDe("HGT")) {
        bool numero = false;
        const int hgt = r.toInt(&numero);
        if (numero)
            escreve("HGT", hgt);
        afere(AfericaoRisco::Glicemia);
    }
    // TA1 keeps the answer as typed and PA gets the common form: "120 80" is stored as "120 80"
    // and "120x80".
    if (inicio == QLatin1String("PA")) {
        escreve("TA1", r);
        if (!r.isEmpty())
            escreve("PA", TextoPressaoRisco(r));
        afere(AfericaoRisco::PressaoArterial);
    }
    // "T" must be the whole question, or any question starting with T would match. An unchanged
    // temperature is neither written nor listed as measured again.
    if ((texto == QLatin1String("T") || texto.startsWith(QLatin1String("TEMP"))) && !r.isEmpty() && r != atualDe("TA2")) {
        escreve("TA2", r);
        afere(AfericaoRisco::Temperatura);
    }
    // The first letter is what is stored: "Sim" gives "S" and "Não" gives "N". If that letter is
    // already there, nothing is written.
    if ((texto.left(5) == QLatin1String("COVID") || texto == QStringLiteral("SINTOMÁTICO RESPIRATÓRIO")) &&
        resposta.left(1) != atualDe("CORONAVIRUS"))
        escreve("CORONAVIRUS", resposta.left(1));
    if (inicio == QLatin1String("FR") && !r.isEmpty() && r != atualDe("FR").trimmed())
        escreve("FR", r);
    // Such a question does not start with "COVID", so the test above does not take it as well.
    // Here "Sim" in any case gives "S" and any other non-blank answer gives "N".
    if (texto.startsWith(QLatin1String("SUSPEITA DE COVID")) && !r.isEmpty() && r != atualDe("CORONAVIRUS"))
        escreve("CORONAVIRUS", r.toUpper() == QLatin1String("SIM") ? QStringLiteral("S") : QStringLiteral("N"));
    return c;
}

// Gives the new severity letter, or nothing when the section is not about classification, the
// answer is not one of the five colours, or the letter is already stored.
std::optional<QString> ClasseRespostaRisco(const QString& secao, const QString& resposta, const QString& atual)
{
    const QString s = secao.toUpper();
    // Cutting or padding to 19 characters, the length of "TIPO DE ATENDIMENTO", makes this a test
    // of how the title begins: longer titles pass, shorter ones do not.
    if (!s.contains(QLatin1String("CLASSIFICA")) && s.leftJustified(19, QLatin1Char(' '), true) != QLatin1String("TIPO DE ATENDIMENTO"))
        return std::nullopt;
    static const std::pair<const char*, const char*> cores[] = {
        {"VERMELHO", "O"}, {"LARANJA", "L"}, {"AMARELO", "A"}, {"VERDE", "E"}, {"AZUL", "Z"}};
    const QString r = resposta.trimmed().toUpper();
    for (const auto& [cor, classe] : cores)
        if (r == QLatin1String(cor))
            return QString::fromLatin1(classe) == atual.trimmed() ? std::nullopt
                                                                  : std::optional<QString>(QString::fromLatin1(classe));
    return std::nullopt;
}

// Must run before the frame loads a record, since a step not yet assigned is simply skipped.
void LigaModoRisco(TFrProntuarios& frame)
{
    using namespace WS_UNIDADE;
    ModoRiscoFrame& m = frame.ModoRiscoPassos;
    m.PreparaCarga = preparaCarga;
    m.PassoResposta = passoResposta;
    m.AposCarga = aposCarga;
    m.AntesDeGravar = antesDeGravar;
    m.Paciente = paciente;
    m.Desistiu = desistiu;
    m.Glasgow = glasgow;
    m.Imprimir = imprimir;
    m.AssinaturaAvancada = assinatura;
    criaEscolhas(frame);
    // Both buttons are set from what is installed at this moment; a hook or service added later
    // does not enable them by itself.
    frame.btGlasGow->setEnabled(bool(Ganchos_RiscoFrame().MostraGlasgow));
    frame.BitBtn108->setEnabled(ServicoDeAssinatura().instalado());
}
