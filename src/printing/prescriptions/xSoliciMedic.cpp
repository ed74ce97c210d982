/*
 * Builds the A4 request form once in the constructor and fills it in Prepara. The constructor lays
 * out header, body and footer and registers in Valores, under its name, each label that will later
 * receive data. Prepara reads the request row, follows its prescription to the patient and the
 * admission, looks up the bed and writes the captions through that map. The names used in the two
 * methods must therefore agree, and Prepara has to run before printing for the value boxes to hold
 * anything.
 */
#include "printing/prescriptions/xSoliciMedic.h"

#include <QDate>

#include "printing/xCabecalhoInstituicao.h"
#include "data/agenda/xAgendaComum.h"
#include "data/xDados.h"
#include "data/xLeitoNoMomento.h"
#include "platform/db/DataSet.h"
#include "platform/report/Band.h"
#include "platform/report/Label.h"
#include "platform/report/SystemData.h"
#include "platform/report/Units.h"

TSoliciMedic::TSoliciMedic(TDados& dados) : dados_(dados)
{
    using report::px;
    title = QStringLiteral("FORMULÁRIO PARA SOLICITAÇÃO DE MEDICAMENTOS NÃO PADRONIZADOS OU DE USO RESERVADO");
    page.setPaper(report::Paper::A4);
    const qreal largura = page.contentWidth();
    report::Band* topo = CabecalhoEscalas(*this, QStringLiteral("FORMULÁRIO PARA SOLICITAÇÃO"));
    // The band returned by CabecalhoEscalas is made 36 taller for two more title lines: they start
    // at 98 and 115 and are 16 tall, so the second ends at 131.
    topo->height += px(36);
    int y = 98;
    for (const char* linha : {"DE MEDICAMENTOS NÃO", "PADRONIZADOS OU DE USO RESERVADO"}) {
        auto* t = topo->addLabel(QRectF(0, px(y), largura, px(16)), QString::fromUtf8(linha));
        t->font = report::font(QStringLiteral("Arial"), 11, report::Bold);
        t->alignment = Qt::AlignHCenter;
        y += 17;
    }
    report::Label* numero = topo->addLabel(QRectF(largura - px(120), px(0), px(120), px(14)), QString());
    numero->name = QStringLiteral("INDICE");
    numero->alignment = Qt::AlignRight;
    Valores.insert(numero->name, numero);

    report::Band* d = addBand(report::BandType::Detail, px(560));
    const QFont negrito = report::font(QStringLiteral("Arial"), 9, report::Bold);
    qreal linha = 0;
    // linha is the running vertical position shared by both lambdas, so the order of the calls
    // below is the order on paper.
    const auto secao = [&](const char* texto) {
        d->addLabel(QRectF(0, px(linha), largura, px(14)), QString::fromUtf8(texto))->font = negrito;
        linha += 16;
    };
    // Puts the caption on the left and an empty value box on the right, then moves linha down by
    // the height plus 2. Boxes taller than 14 may also stretch. After the last call linha stands
    // at 460 of the band's 560, so another 14-high field would take 16 of the remaining 100.
    const auto campo = [&](const char* rotulo, const char* nome, qreal altura = 14) {
        d->addLabel(QRectF(px(10), px(linha), px(180), px(14)), QString::fromUtf8(rotulo));
        report::Label* v = d->addLabel(QRectF(px(195), px(linha), largura - px(195), px(altura)), QString());
        v->name = QString::fromLatin1(nome);
        v->wordWrap = true;
        v->autoStretch = altura > 14;
        Valores.insert(v->name, v);
        linha += altura + 2;
    };
    secao("1 - APRESENTAÇÃO");
    campo("a) Nome Genérico ", "NOMEGEN");
    campo("b) Nome(s) Comercial(is)", "NOMECOM");
    campo("c) Forma Farmacêutica", "FFARM");
    campo("d) Dosagem(ns)", "DOSAGEM");
    secao("2 - AÇÃO FARMACOLÓGICA");
    campo("", "ACAO");
    secao("3 - INDICAÇÃO");
    campo("", "INDICACAO");
    secao("4 - POSOLOGIA");
    campo("", "POSOLOGIA");
    secao("5 - DURAÇÃO PROVÁVEL DO TRATAMENTO");
    campo("", "DURACAOTRAT");
    secao("6 - DADOS DO PACIENTE");
    campo("a) Nome", "NOMEPAC");
    campo("b) Enfermaria", "ENFERMARIA");
    secao("7 - JUSTIFICATIVA");
    campo("", "JUSTIFICATICA", 60);
    campo("", "LOCALDATA1");
    campo("", "PROPONENTE");
    d->addLabel(QRectF(px(195), px(linha), px(200), px(14)), QStringLiteral("Proponente"));
    linha += 20;
    secao("8 - PARECER DO FARMACÊUTICO");
    campo("", "PARECER", 40);
    campo("", "LOCALDATA2");

    report::Band* rodape = addBand(report::BandType::PageFooter, px(18));
    rodape->addLabel(QRectF(0, px(2), px(45), px(13)), QStringLiteral("Horário: "));
    rodape->add<report::SystemData>(QRectF(px(45), px(2), px(55), px(13)), report::SystemKind::Time);
    rodape->addLabel(QRectF(px(105), px(2), px(32), px(13)), QStringLiteral("Data: "));
    rodape->add<report::SystemData>(QRectF(px(137), px(2), px(70), px(13)), report::SystemKind::Date);
    rodape->addLabel(QRectF(px(212), px(2), px(45), px(13)), QStringLiteral("Página:"));
    rodape->add<report::SystemData>(QRectF(px(257), px(2), px(30), px(13)), report::SystemKind::PageNumber);
    report::Label* usuario = rodape->addLabel(QRectF(px(295), px(2), px(200), px(13)), QString());
    usuario->name = QStringLiteral("USUARIO");
    Valores.insert(usuario->name, usuario);
}

TSoliciMedic::~TSoliciMedic() = default;

bool TSoliciMedic::Prepara(int indice)
{
    const QVariantMap pedido =
        agenda::Linha(dados_, QStringLiteral("SELECT * FROM PRODNPADRAO WHERE INDICE = :I"), {{QStringLiteral("I"), indice}});
    // Leaves before a label is touched, so after a failed call the sheet keeps the captions it
    // had.
    if (pedido.isEmpty())
        return false;
    // Here the label name is also the column name in PRODNPADRAO. Valores.value gives a null
    // pointer for an unknown key and the result is dereferenced at once, so a name added here
    // needs its label in the constructor too.
    for (const char* c : {"INDICE", "NOMEGEN", "NOMECOM", "FFARM", "DOSAGEM", "ACAO", "INDICACAO", "POSOLOGIA",
                          "DURACAOTRAT", "JUSTIFICATICA", "PARECER"})
        Valores.value(QString::fromLatin1(c))->caption = pedido.value(QString::fromLatin1(c)).toString();
    // The inner join means a prescription without its CPS1 row yields nothing, while the left join
    // keeps the admission when the patient is missing: the name is then blank but the bed can
    // still be looked up.
    const QVariantMap pac = agenda::Linha(
        dados_,
        QStringLiteral("SELECT P.A_NOME, C.CODIGOCPS FROM NOTAMED N INNER JOIN CPS1 C ON (C.CODIGOCPS = N.CODIGOCPS) "
                       "LEFT JOIN PACIENTE P ON (P.CODIGOPAC = C.CODIGOPAC) WHERE N.A_NOTAMED = :N"),
        {{QStringLiteral("N"), pedido.value(QStringLiteral("PRESCRICAO"))}});
    Valores.value(QStringLiteral("NOMEPAC"))->caption = pac.value(QStringLiteral("A_NOME")).toString();
    const int internacao = pac.value(QStringLiteral("CODIGOCPS")).toInt();
    // The bed is asked for at the moment of filling, not at the time of the request, so a later
    // reprint can show another ward. Without an admission, CODIGOCPS converts to 0 and the lookup
    // is skipped.
    const LeitoMomento leito = internacao > 0 ? LeitoNoMomento(*dados_.conexoes().Fatura, dados_.conexoes().TransFatura,
                                                               internacao, QDateTime::currentDateTime())
                                              : LeitoMomento{};
    Valores.value(QStringLiteral("ENFERMARIA"))->caption =
        leito.encontrado && leito.leito != 0 ? leito.nomeAla + QStringLiteral(", ") + leito.nomeLeito : QString();
    // The place is the institution's own city.
    const QString local = DaEmpresaEscalas("CIDADE").trimmed() + QStringLiteral(", ") +
                          QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    Valores.value(QStringLiteral("LOCALDATA1"))->caption = local;
    Valores.value(QStringLiteral("LOCALDATA2"))->caption = local;
    QString usuario;
    // Vendedor must exist, be open and hold a row before its field is read; otherwise the
    // proponent line and the footer's user both stay blank.
    if (dados_.Vendedor && dados_.Vendedor->active() && !dados_.Vendedor->isEmpty())
        usuario = dados_.Vendedor->field(QStringLiteral("A_NOME")).asString();
    Valores.value(QStringLiteral("PROPONENTE"))->caption = usuario;
    Valores.value(QStringLiteral("USUARIO"))->caption = usuario;
    return true;
}
