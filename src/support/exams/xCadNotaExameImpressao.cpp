// The request print ("Imprimir", Ctrl+I) and the specialist evaluation print: the checks
// before either prints, the grouping, the copies, the requesting professional's
// signature, and the request flagged as sent once its document exists.
#include <QCheckBox>
#include <QPushButton>
#include <QShortcut>

#include "printing/requests/xFicha_ExamesInt2.h"
#include "core/xParametros.h"
#include "core/xSGBD.h"
#include "data/agenda/xProcedimentoPaciente.h"
#include "data/xDados.h"
#include "data/xRubricaProfissional.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/report/Picture.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "support/exams/xCadNotaExame.h"
#include "printing/requests/xFicha_ExamesInt.h"

namespace {
namespace WS_UNIDADE {

// The account's own fee items need no catalogue row, so they need no justification.
bool Isento(const QString& codigo)
{
    return codigo == QLatin1String("17120012") || codigo == QLatin1String("17120020") ||
           codigo == QLatin1String("17120039");
}

// The button stays off while its print runs, on every way out.
struct BotaoDesligado {
    // The button must outlive this guard, because the destructor writes to it again. The
    // destructor also runs when the print throws, so an exception cannot leave the button
    // disabled.
    explicit BotaoDesligado(QPushButton* b) : botao(b) { botao->setEnabled(false); }
    ~BotaoDesligado() { botao->setEnabled(true); }
    QPushButton* botao;
};

// A null image disables the picture instead of leaving a blank one active, so a professional with
// no stored signature still gets a document. Stretching is turned off in both cases.
void MostraAssinatura(report::Picture* figura, const QImage& imagem)
{
    figura->image = imagem;
    figura->enabled = !imagem.isNull();
    figura->stretch = false;
}

}  // namespace WS_UNIDADE
}  // namespace

void TCad_NotaExame::LigaImpressoes()
{
    for (QPushButton* b : {BitBtn1, BotaoAvaliacaoEsp})
        b->setProperty("semAcao", false);
    ui::connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    ui::connect(BotaoAvaliacaoEsp, &QPushButton::clicked, this, [this] { BotaoAvaliacaoEspClick(); });
    auto* atalho = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_I), this);
    atalho->setContext(Qt::WidgetWithChildrenShortcut);
    ui::connect(atalho, &QShortcut::activated, this, [this] {
        if (BitBtn1->isEnabled())
            BitBtn1Click();
    });
}

// Reads the items back from the database in SEQUENCIA order, so an item still being typed is not
// seen; PreparaImpressao posts it first. Blank and exempt codes are left out of the result.
// faltaCatalogo is reset here and then reports whether at least one code was found in neither
// table.
std::vector<TCad_NotaExame::ItemImpressao> TCad_NotaExame::ItensParaImprimir(bool& faltaCatalogo)
{
    namespace x = WS_UNIDADE;
    faltaCatalogo = false;
    const AtendimentoExame a = Atendimento();
    std::vector<ItemImpressao> itens;
    for (const QVariantMap& l : LinhasExame(QStringLiteral("SELECT CODIGOAMB FROM EXAMES2 WHERE A_NOTAMED = :N ORDER BY SEQUENCIA"),
                                            {{QStringLiteral("N"), Exames1->field(QStringLiteral("A_NOTAMED")).value()}})) {
        const QString codigo = l.value(QStringLiteral("CODIGOAMB")).toString().trimmed();
        if (codigo.isEmpty() || x::Isento(codigo))
            continue;
        // The fee table (tabhon) is tried first and the tax table (tabtaxa) only when it has no
        // row, so a code present in both takes its name and justification flag from the fee table.
        auto p = agenda::LeProcedimento(*Dados, codigo, a.tabhon);
        if (!p)
            p = agenda::LeProcedimento(*Dados, codigo, a.tabtaxa);
        if (!p) {
            faltaCatalogo = true;
            continue;
        }
        itens.push_back({p->nome, p->justificativa.trimmed() == QLatin1String("S")});
    }
    return itens;
}

bool TCad_NotaExame::PreparaImpressao()
{
    // Posting comes before the checks so that an item just typed counts as an item of the request.
    // An item with a blank code is not posted by this call.
    GravaItemPendente();
    // With no request open, or one still being edited, the print stops silently; only a request
    // without items gets a message.
    if (!Exames1->active() || Exames1->isEmpty() || Exames1->state() != db::State::Browse)
        return false;
    if (!Exames2->active() || Exames2->isEmpty()) {
        ui::Dialogs::warning(QStringLiteral("Solicitação sem nenhum Item Exame\rImpossivel Imprimir"));
        return false;
    }
    return true;
}

// Blank text gives 2 copies, "3" gives 3, and "0" or "-1" fall back to 2. Text that is not an
// integer, such as "abc", shows an error and returns nullopt, which callers must treat as "do not
// print".
std::optional<int> TCad_NotaExame::CopiasSolicitacao() const
{
    const QString texto = xNumCopiaSolExames.trimmed();
    if (texto.isEmpty())
        return 2;
    bool ok = false;
    const int n = texto.toInt(&ok);
    if (!ok) {
        ui::Dialogs::error(QString::fromUtf8("'%1' não é um valor inteiro válido").arg(xNumCopiaSolExames));
        return std::nullopt;
    }
    return n > 0 ? n : 2;
}

// Company type 3 wins over the fee table and groups by type alone. Otherwise tabCbhpm decides
// between grouping by type with code 4 and type with code 2. A missing company dataset or field
// simply falls through to that second choice.
AgrupamentoExames TCad_NotaExame::AgrupamentoImpressao() const
{
    db::Field* tipo = Dados->Empresas ? Dados->Empresas->findField(QStringLiteral("TIPOEMPRESA")) : nullptr;
    if (tipo && tipo->asString().trimmed() == QLatin1String("3"))
        return AgrupamentoExames::PorTipo;
    return Atendimento().tabCbhpm ? AgrupamentoExames::PorTipoECodigo4 : AgrupamentoExames::PorTipoECodigo2;
}

void TCad_NotaExame::MarcaEnviado()
{
    db::DataSet& e = *Exames1;
    // A reprint returns here, so a request already flagged is not edited and posted again.
    if (e.field(QStringLiteral("IMPRESSO")).asString().trimmed() == QLatin1String("S"))
        return;
    e.edit();
    e.field(QStringLiteral("IMPRESSO")).setValue(QStringLiteral("S"));
    e.post();
}

void TCad_NotaExame::BitBtn1Click()
{
    namespace x = WS_UNIDADE;
    if (!PreparaImpressao())
        return;
    bool faltaCatalogo = false;
    const std::vector<ItemImpressao> itens = ItensParaImprimir(faltaCatalogo);
    if (faltaCatalogo) {
        ui::Dialogs::error(QString::fromUtf8("Procedimento/Taxa não Cadastrado!"));
        return;
    }
    // The justification belongs to the request, not to an item: one filled text satisfies all its
    // items. When it is blank, the first item that requires it stops the print and is named in the
    // message.
    const bool semJustificativa = Exames1->field(QStringLiteral("JUSTIFICATIVA")).asString().trimmed().isEmpty();
    for (const ItemImpressao& i : itens) {
        if (semJustificativa && i.precisaJustificativa) {
            const AtendimentoExame a = Atendimento();
            ui::Dialogs::error(QStringLiteral("Procedimento ") + i.nome + QStringLiteral("\r") +
                               QStringLiteral("precisa de justificativa profissional!") + QStringLiteral("\r") +
                               QString::fromUtf8("Definição na tabela Honorário nº ") + QString::number(a.tabhon) +
                               QString::fromUtf8(" ou Tabela Taxa nº ") + QString::number(a.tabtaxa) +
                               QStringLiteral("IMPOSSIVEL IMPRIMIR"));
            MemoJustificativa->setFocus();
            return;
        }
    }
    // The copy count is settled before the button is disabled and the form is built, so a bad
    // parameter ends the print with nothing rendered or flagged.
    const std::optional<int> copias = CopiasSolicitacao();
    if (!copias)
        return;

    x::BotaoDesligado desligado(BitBtn1);
    TFicha_ExamesInt ficha(*Dados);
    // Grouping, request number, copies and signature are all set before render(), which builds the
    // document from them.
    ficha.agrupamento = AgrupamentoImpressao();
    ficha.pedido = Exames1->field(QStringLiteral("A_NOTAMED")).asInteger();
    ficha.copies = *copias;
    x::MostraAssinatura(ficha.Assinatura,
                        ImagemAssinaturaOuRubrica(SGBD ? SGBD->Imagens : nullptr, SGBD ? SGBD->TransImagens : nullptr,
                                                  Exames1->field(QStringLiteral("A_MEDICOS")).asInteger()));
    ficha.render();
    // The flag is set after render() and before the output is chosen. An exception while rendering
    // leaves the request unflagged, whereas a preview closed without printing still leaves it
    // flagged as sent.
    MarcaEnviado();
    if (DiretoImpressora->isChecked())
        ficha.print();
    else
        ficha.preview();
}

void TCad_NotaExame::BotaoAvaliacaoEspClick()
{
    namespace x = WS_UNIDADE;
    if (!PreparaImpressao())
        return;
    bool faltaCatalogo = false;
    const std::vector<ItemImpressao> itens = ItensParaImprimir(faltaCatalogo);
    const bool semJustificativa = Exames1->field(QStringLiteral("JUSTIFICATIVA")).asString().trimmed().isEmpty();
    for (const ItemImpressao& i : itens) {
        if (semJustificativa && i.precisaJustificativa) {
            ui::Dialogs::information(QStringLiteral("Não pode imprimir sem justificatifa"));
            return;
        }
    }
    const std::optional<int> copias = CopiasSolicitacao();
    if (!copias)
        return;

    x::BotaoDesligado desligado(BitBtn1);
    TFicha_ExamesInt2 ficha(*Dados);
    ficha.agrupamento = AgrupamentoImpressao();
    ficha.pedido = Exames1->field(QStringLiteral("A_NOTAMED")).asInteger();
    ficha.copies = *copias;
    QString digital;
    // The signature is placed on this form only when the PrescricaoDigital parameter is "S"; with
    // another value the picture is left as the form created it.
    BuscaParametro(QStringLiteral("PrescricaoDigital"), digital);
    if (digital.trimmed() == QLatin1String("S"))
        x::MostraAssinatura(ficha.Assinatura,
                            ImagemAssinaturaDigitalizada(SGBD ? SGBD->Imagens : nullptr, SGBD ? SGBD->TransImagens : nullptr,
                                                         Exames1->field(QStringLiteral("A_MEDICOS")).asInteger(),
                                                         kRubricaDigitalizada));
    ficha.render();
    MarcaEnviado();
    if (DiretoAvaliacaoEsp->isChecked())
        ficha.print();
    else
        ficha.preview();
}
