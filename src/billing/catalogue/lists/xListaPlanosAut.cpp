/*
 * Builds the printed list of the plan products that are not suspended. The constructor sets the
 * query, the columns and a note band that decides for each row whether it prints. The plan's name
 * is known only once the data are open, so antesDeAbrir installs a handler that copies it from the
 * first row into the header label created by the constructor.
 */
#include "billing/catalogue/lists/xListaPlanosAut.h"

#include "platform/db/DataSet.h"
#include "platform/report/Band.h"
#include "platform/report/DataText.h"
#include "platform/report/Label.h"
#include "platform/report/Units.h"

TListaPlanosAut::TListaPlanosAut()
    : TListaConvenioLayout(QStringLiteral("Planos Autorizados"), QStringLiteral("ListaPlanosAut"))
{
    using report::px;
    Query->setObjectName(QStringLiteral("convplanos"));
    // SUSPENSO <> 'S' is not true for a null, so the IS NULL test is what keeps products whose
    // flag was never filled. The left join keeps a product even when its plan has no row in
    // CONVENIO.
    Query->sql().setLines({QStringLiteral("SELECT P.*, C.A_NOME FROM CONVPLANO P LEFT JOIN CONVENIO C ON "
                                          "(C.CONVENIO = P.CONVENIO) WHERE P.CONVENIO = :convenio AND "
                                          "(P.SUSPENSO <> 'S' OR P.SUSPENSO IS NULL) ORDER BY P.CODIGO ASC")});
    w_NomeConvenio = Cabecalho->addLabel(QRectF(px(300), px(78), px(largura() - 300), px(16)), QString());
    w_NomeConvenio->name = QStringLiteral("w_NomeConvenio");
    w_NomeConvenio->font = report::font(QStringLiteral("Arial"), 10, report::Bold);
    coluna(QStringLiteral("Descrição"), "DESCRICAO", 0, 180);
    coluna(QStringLiteral("Acomodação"), "ACOMODACAO", 182, 100);
    coluna(QStringLiteral("Cod.Plano"), "CODPLANO", 284, 50);
    coluna(QStringLiteral("Produto"), "PRODUTO", 336, 100);
    const struct {
        const char *titulo, *campo;
    } setores[] = {{"Amb.", "AMB_ATEND"}, {"Emer.", "EMG_ATEND"}, {"Inter.", "INTER_ATEND"},
                   {"Apto.", "APT_ATEND"}, {"Enfer.", "ENF_ATEND"}, {"Uti", "UTI_ATEND"}};
    // Six flags of width 40 step by 42 from 438, so the last ends at 648 + 40 = 688.
    qreal x = 438;
    for (const auto& s : setores) {
        coluna(QString::fromUtf8(s.titulo), s.campo, x, 40);
        x += 42;
    }
    Observacao = Detalhe->addChild(px(22));
    Observacao->addLabel(QRectF(0, 0, px(50), px(13)), QStringLiteral("Observ."))->font =
        report::font(QStringLiteral("Arial"), 7, report::Bold);
    auto* obs = Observacao->add<report::DataText>(QRectF(px(52), 0, px(largura() - 52), px(20)), Query.get(),
                                                  QStringLiteral("OBSERVACAO"));
    obs->name = QStringLiteral("OBSERVACAO");
    obs->font = report::font(QStringLiteral("Arial"), 7);
    // A blank note sets the height to 0 as well as refusing the print. The height stays on the
    // band between rows, so a row with a note must set it back to 22.
    Observacao->beforePrint = [this](report::Band& b, bool& imprime) {
        const bool tem = !Query->field(QStringLiteral("OBSERVACAO")).asString().trimmed().isEmpty();
        b.height = tem ? report::px(22) : 0;
        imprime = tem;
    };
    bandasColoridas = {w_Rodape, CabecalhoColunas};
    controlesColoridos = {w_Rodape1, w_Rodape2, w_Rodape3, w_Rodape4, w_Rodape5, w_Rodape6};
}

void TListaPlanosAut::antesDeAbrir()
{
    // Clearing first keeps the name of an earlier plan from staying in the header.
    w_NomeConvenio->caption.clear();
    // The query selects a single plan, so every row carries the same A_NOME and the first is
    // enough; an empty result leaves the caption blank.
    Query->afterOpen = [this](db::DataSet& q) {
        w_NomeConvenio->caption = q.isEmpty() ? QString() : q.field(QStringLiteral("A_NOME")).asString();
    };
}
