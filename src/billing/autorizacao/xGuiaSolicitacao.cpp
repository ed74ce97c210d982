/*
 * Carries what the request guides have in common: label helpers, the request and item queries, and
 * the print sequence. A caller gives the number to Solicita, then Prepara reads the request, hands
 * each item row to the derived guide, lets it fill its bands and renders. The lookups for
 * requester, signature and company read the open queries, so they belong inside that sequence.
 */
#include "billing/autorizacao/xGuiaSolicitacao.h"

#include <QObject>

#include "core/xSGBD.h"
#include "data/agenda/xAgendaComum.h"
#include "data/xDados.h"
#include "data/xRubricaProfissional.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/report/Band.h"
#include "platform/report/Label.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/Shape.h"
#include "platform/report/Units.h"
#include "platform/richtext/PlainText.h"

using report::px;

void EsqueceComDados(TDados& dados, std::function<void()> esquece)
{
    // The callback runs while the TDados object is being destroyed, when its own members are
    // already gone, so it must not use them. There is no receiver object to end the connection
    // earlier; whatever the callback captures has to live as long as `dados`.
    QObject::connect(&dados, &QObject::destroyed, std::move(esquece));
}

namespace guiasolicitacao {

report::Label* rotulo(report::Band* b, qreal x, qreal y, qreal w, const QString& texto, qreal pontos, int estilo)
{
    // The height follows the font size: 10 points give a label 17 units high.
    report::Label* l = b->addLabel(QRectF(px(x), px(y), px(w), px(pontos * 1.7)), texto);
    l->font = report::font(QStringLiteral("Arial"), pontos, estilo);
    return l;
}

report::Label* caixa(report::Band* b, qreal x, qreal y, qreal w, const QString& legenda)
{
    // The box is 32 units high: the value starts at 13 and its 9-point label takes 15.3, ending at
    // 28.3, inside the frame. The returned label is the empty value, not the caption.
    b->add<report::Shape>(QRectF(px(x), px(y), px(w), px(32)));
    rotulo(b, x + 3, y + 1, w - 6, legenda, 6);
    return rotulo(b, x + 3, y + 13, w - 6, QString(), 9);
}

QString textoPuro(const db::Field& f)
{
    if (f.isNull())
        return {};
    const QVariant v = f.value();
    // Binary content goes on byte for byte; anything else is encoded as UTF-8 first.
    const QByteArray bytes = v.typeId() == QMetaType::QByteArray ? v.toByteArray() : v.toString().toUtf8();
    return richtext::plainTextOfRtf(bytes).trimmed();
}

QString data(const db::Field& f) { return f.isNull() ? QString() : f.asDate().toString(QStringLiteral("dd/MM/yyyy")); }

}  // namespace guiasolicitacao

TGuiaSolicitacao::TGuiaSolicitacao(TDados& dados, const QString& colunaConvenio, const QStringList& linhasItens)
    : d(dados)
{
    page.setPaper(report::Paper::A4);
    // A request without items still yields a document.
    printIfEmpty = true;
    db::Database* banco = d.conexoes().Fatura;
    db::Transaction* tr = d.conexoes().TransFatura;
    Solicitacao = new db::DataSet(banco, tr);
    // The left joins keep a request whose patient or plan has no row. The PAC_ aliases keep the
    // patient's member number and plan apart from the request's own columns of the same names.
    Solicitacao->sql().setLines(
        {QStringLiteral("SELECT SolicitaGuia.*, PACIENTE.A_NOME, PACIENTE.MATRICULA AS PAC_MATRICULA, "
                        "PACIENTE.CONVENIO AS PAC_CONVENIO, PACIENTE.NASC, PACIENTE.SEXO, ") +
             colunaConvenio,
         QStringLiteral("FROM SOLICITAGUIA SolicitaGuia LEFT JOIN PACIENTE ON PACIENTE.CODIGOPAC = SolicitaGuia.CODIGOPAC"),
         QStringLiteral("LEFT JOIN CONVENIO ON CONVENIO.CONVENIO = SolicitaGuia.CONVENIO"),
         QStringLiteral("WHERE SolicitaGuia.NUMERO = :NUMERO")});
    Solicitacao2 = new db::DataSet(banco, tr);
    Solicitacao2->sql().setLines(linhasItens);
}

TGuiaSolicitacao::~TGuiaSolicitacao()
{
    delete Solicitacao2;
    delete Solicitacao;
}

void TGuiaSolicitacao::Solicita(int numero) { Solicitacao->param(QStringLiteral("NUMERO")).setValue(numero); }

bool TGuiaSolicitacao::Prepara()
{
    Solicitacao->close();
    Solicitacao->open();
    // Emptied before the test below, so a request that is not found does not leave the previous
    // one's items behind.
    LimpaItens();
    if (Solicitacao->isEmpty()) {
        Solicitacao->close();
        return false;
    }
    Solicitacao2->close();
    Solicitacao2->param(QStringLiteral("NUMERO")).setValue(Solicitacao->field(QStringLiteral("NUMERO")).value());
    Solicitacao2->open();
    for (Solicitacao2->first(); !Solicitacao2->eof(); Solicitacao2->next())
        LeItem();
    // Must come after the items are collected and before rendering, while the request's query is
    // open for the fields it reads.
    QuickRepBeforePrint();
    render();
    // What was printed is in the document; the queries close after each print.
    Solicitacao2->close();
    Solicitacao->close();
    return true;
}

void TGuiaSolicitacao::Visualiza()
{
    if (Prepara())
        report::previewDocument(document(), previewMinimizeButton);
}

void TGuiaSolicitacao::Solicitante(report::Label* nome, report::Label* cremeb) const
{
    nome->caption.clear();
    cremeb->caption.clear();
    bool numero = false;
    // A council number that is not numeric leaves both labels blank. When several rows share the
    // number, the lowest INDICE wins; number 123 with UF "BA" prints as "123 / BA".
    const qlonglong conselho = Solicitacao->field(QStringLiteral("MEDRESP")).asString().trimmed().toLongLong(&numero);
    if (!numero)
        return;
    const QVariantMap sol = agenda::Linha(
        d, QStringLiteral("SELECT FIRST 1 NOME, CREMEB, UF FROM MEDICOSOLICITANTE WHERE CREMEB = :C ORDER BY INDICE"),
        {{QStringLiteral("C"), conselho}});
    if (sol.isEmpty())
        return;
    nome->caption = sol.value(QStringLiteral("NOME")).toString().trimmed();
    cremeb->caption = sol.value(QStringLiteral("CREMEB")).toString().trimmed() + QStringLiteral(" / ") +
                      sol.value(QStringLiteral("UF")).toString().trimmed();
}

QImage TGuiaSolicitacao::AssinaturaSolicitante() const
{
    const QVariant medico =
        agenda::Valor(d, QStringLiteral("SELECT FIRST 1 A_MEDICOS FROM MEDICOS WHERE A_CREMEB = :C ORDER BY A_MEDICOS"),
                      {{QStringLiteral("C"), Solicitacao->field(QStringLiteral("MEDRESP")).asString().trimmed()}});
    // The council number is first turned into the professional's code, which the image is stored
    // under. No match, or no image database object, gives a null image.
    if (medico.isNull() || !SGBD)
        return {};
    return ImagemAssinaturaDigitalizada(SGBD->Imagens, SGBD->TransImagens, medico.toInt(), kAssinaturaDigitalizada,
                                        "JPEG");
}

QString TGuiaSolicitacao::DaEmpresa(const char* coluna) const
{
    db::DataSet* e = d.Empresas;
    // A missing, closed or empty company query gives an empty text, so the labels print blank.
    return e && e->active() && !e->isEmpty() ? e->field(QString::fromLatin1(coluna)).asString().trimmed() : QString();
}
