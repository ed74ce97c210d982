/*
 * Builds two kinds of mail report, a list for a period and a single message, each in two stages.
 * The constructors lay out the bands and keep pointers to the labels whose text is not yet known;
 * Prepara then fills the company header, colours the footer and fetches the data. Prepara must
 * therefore run before the report is printed. The list stays bound to an open dataset that drives
 * its bands, while the single message is copied into labels and its statement closed.
 */
#include "tools/xImpressaoCorreio.h"

#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/report/DataText.h"
#include "platform/report/Label.h"

// One constructor serves both directions: `caixa` picks the title, the side of CARTA matched with
// the logged-in user, the side joined for the name, and the footer's text. The query is only
// written here; Prepara gives it values and opens it.
TLista_Correio::TLista_Correio(Caixa caixa) : caixa_(caixa)
{
    using report::BandType;
    const bool enviadas = caixa == Caixa::Enviadas;
    title = enviadas ? QStringLiteral("Lista E-mails Enviados") : QStringLiteral("Lista E-mails Recebidos");
    page.setPaper(report::Paper::A4);
    page.margins = {10, 10, 8, 10};
    const auto& c = Dados->conexoes();
    cartas_ = std::make_unique<db::DataSet>(c.Fatura, c.TransFatura);
    // cartas_ owns the dataset; Cartas is a plain pointer to it for the callers and the bands, and
    // must not be deleted.
    Cartas = cartas_.get();
    // The other party: the recipient of a sent message, the sender of a received one.
    Cartas->sql().setLines({QStringLiteral("SELECT C.INDICE, C.DATA1, C.ASSUNTO, C.MENSAGEM, C.DE, C.PARA, U.A_NOME, "
                                           "U.CODIGO AS OUTRO FROM CARTA C"),
                            enviadas ? QStringLiteral("LEFT JOIN USUARIOS U ON (U.CODIGO = C.PARA)")
                                     : QStringLiteral("LEFT JOIN USUARIOS U ON (U.CODIGO = C.DE)"),
                            enviadas ? QStringLiteral("WHERE C.DE = :CODIGO") : QStringLiteral("WHERE C.PARA = :CODIGO"),
                            QStringLiteral("AND C.DATA1 >= :INICIO AND C.DATA1 < :FIM"),
                            QStringLiteral("ORDER BY C.DATA1 DESC")});
    setDataSet(Cartas);

    auto* cab = addBand(BandType::Title, 40);
    empresa_.cria(*cab);
    cab->addLabel({0, 27, 190, 6}, title)->alignment = Qt::AlignHCenter;
    periodo_ = cab->addLabel({0, 33, 190, 5}, {});
    periodo_->alignment = Qt::AlignHCenter;

    // INDICE differs from message to message, so the group breaks at each row and the subject is
    // printed above each one.
    auto* grupo = addGroup(6, report::fieldValue(Cartas, QStringLiteral("INDICE")));
    grupo->addLabel({0, 0, 20, 5}, QStringLiteral("Assunto"))->font = report::font(QStringLiteral("Arial"), 8, report::Bold);
    grupo->add<report::DataText>(QRectF(20, 0, 170, 5), Cartas, QStringLiteral("ASSUNTO"));

    auto* det = addBand(BandType::Detail, 10);
    auto* numero = det->addLabel({0, 0, 10, 4}, {});
    det->add<report::DataText>(QRectF(10, 0, 16, 4), Cartas, QStringLiteral("INDICE"));
    det->add<report::DataText>(QRectF(26, 0, 34, 4), Cartas, QStringLiteral("DATA1"), QStringLiteral("dd/mm/yyyy hh:nn"));
    det->add<report::DataText>(QRectF(60, 0, 100, 4), Cartas, QStringLiteral("A_NOME"));
    det->add<report::DataText>(QRectF(160, 0, 30, 4), Cartas, QStringLiteral("OUTRO"));
    // The message starts on the second line of the band and wraps; the text grows with its length
    // instead of being cut at 4 units.
    auto* texto = det->add<report::DataText>(QRectF(10, 5, 180, 4), Cartas, QStringLiteral("MENSAGEM"));
    texto->wordWrap = true;
    texto->autoStretch = true;
    // The running number is not a column of the query, so it is written into the label just before
    // each detail band prints.
    det->beforePrint = [this, numero](report::Band&, bool&) { numero->caption = QString::number(detailNumber()); };

    rodape_ = addBand(BandType::PageFooter, 6);
    RodapeFerramentas(*this, *rodape_, enviadas ? QStringLiteral("Lista_enviados") : QStringLiteral("Lista_recebidos"));
}

TLista_Correio::~TLista_Correio() = default;

// Can be called again for another period, since the dataset is closed before it gets new values.
void TLista_Correio::Prepara(const QDate& de, const QDate& ate)
{
    empresa_.preenche();
    // The colour is read from the header object only after preenche has filled it.
    rodape_->color = empresa_.corRelatorio;
    periodo_->caption = QStringLiteral("Data: de ") + de.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" até ") +
                        ate.toString(QStringLiteral("dd/MM/yyyy"));
    Cartas->close();
    Cartas->param(QStringLiteral("CODIGO")).setValue(Dados->UsuarioLogado());
    // The range is half open: from 1 to 3 March it asks for DATA1 from 1 March 00:00 up to, but
    // not including, 4 March 00:00. The caption above still shows 3 March.
    Cartas->param(QStringLiteral("INICIO")).setValue(QDateTime(de, QTime(0, 0)));
    // The end date is a whole day: a message sent during it is listed.
    Cartas->param(QStringLiteral("FIM")).setValue(QDateTime(ate.addDays(1), QTime(0, 0)));
    Cartas->open();
}

TImprimeEmail::TImprimeEmail()
{
    using report::BandType;
    title = QStringLiteral("EMAIL INTERNO");
    page.setPaper(report::Paper::A4);
    page.margins = {10, 10, 8, 10};
    auto* cab = addBand(BandType::Title, 60);
    // The message label starts at 60, exactly the height of this band, so the band has to stretch
    // for the text to have room.
    cab->stretch = true;
    empresa_.cria(*cab);
    cab->addLabel({0, 27, 190, 6}, title)->alignment = Qt::AlignHCenter;
    // Adds a bold caption with an empty label to its right and returns the empty one, which
    // Prepara fills later. The calls below place the rows 5 units apart, from 34 to 49.
    auto campo = [&](qreal y, const QString& rotulo) {
        cab->addLabel({0, y, 22, 5}, rotulo)->font = report::font(QStringLiteral("Arial"), 9, report::Bold);
        return cab->addLabel({22, y, 168, 5}, {});
    };
    de_ = campo(34, QStringLiteral("De........:"));
    para_ = campo(39, QStringLiteral("Para.....:"));
    data_ = campo(44, QStringLiteral("Data.....:"));
    assunto_ = campo(49, QStringLiteral("Assunto..:"));
    cab->addLabel({0, 55, 40, 5}, QStringLiteral("Mensagem"))->font = report::font(QStringLiteral("Arial"), 9, report::Bold);
    texto_ = cab->addLabel({0, 60, 190, 5}, {});
    texto_->wordWrap = true;
    texto_->autoStretch = true;
    rodape_ = addBand(BandType::PageFooter, 6);
    RodapeFerramentas(*this, *rodape_, QStringLiteral("xImprimeEmail"));
}

TImprimeEmail::~TImprimeEmail() = default;

// Reads one message by its key and copies it into the labels. When the key finds no row, the
// labels become blank, so nothing of an earlier message remains.
void TImprimeEmail::Prepara(int indice)
{
    empresa_.preenche();
    rodape_->color = empresa_.corRelatorio;
    db::Statement st(*Dados->conexoes().Fatura, Dados->conexoes().TransFatura);
    // The values are read by position further down, so the order of the columns here must match
    // the indexes 0 to 4. The left joins keep a message whose sender or recipient has no row in
    // USUARIOS; that name is then blank.
    st.setSql(QStringLiteral("SELECT R.A_NOME, D.A_NOME, C.DATA1, C.ASSUNTO, C.MENSAGEM FROM CARTA C "
                             "LEFT JOIN USUARIOS R ON (R.CODIGO = C.DE) LEFT JOIN USUARIOS D ON (D.CODIGO = C.PARA) "
                             "WHERE C.INDICE = :INDICE"));
    st.param(QStringLiteral("INDICE")).setValue(indice);
    st.execute();
    const bool tem = st.next();
    auto valor = [&](int i) { return tem ? st.value(i).toString().trimmed() : QString(); };
    de_->caption = valor(0);
    para_->caption = valor(1);
    data_->caption = tem ? st.value(2).toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm")) : QString();
    assunto_->caption = valor(3);
    // The body is not trimmed as the other texts are, so its leading blanks and line breaks are
    // kept.
    texto_->caption = tem ? st.value(4).toString() : QString();
    st.close();
}
