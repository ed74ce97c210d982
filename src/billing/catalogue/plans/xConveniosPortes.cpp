// The portes panel of a hierarchical or mixed-table plan: the standard portes of one
// edition copied into the plan, their values copied as the SADT values of the portes the
// plan already has, and the plan's portes deleted.
#include "billing/catalogue/plans/xConvenios.h"

#include <QPushButton>
#include <QVBoxLayout>

#include "billing/catalogue/xComponentes.h"
#include "billing/convenios/xDadosConvenios.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"

namespace {
namespace WS_UNIDADE {

const QString kEdicoes = QStringLiteral("2008, 2009, 2010, \n2012, 2013, 2014, 2015, \n2016");

// The edition typed, or none when the box was left empty.
std::optional<int> edicao(const QString& legenda)
{
    const QString texto = ui::Dialogs::inputBox(legenda, kEdicoes, QStringLiteral("2008")).trimmed();
    if (texto.isEmpty())
        return std::nullopt;
    bool ok = false;
    const int ano = texto.toInt(&ok);
    if (!ok)
        ui::Dialogs::refuse(ui::Warning, QStringLiteral("'") + texto + QStringLiteral("' não é um valor inteiro válido"));
    return ano;
}

}  // namespace WS_UNIDADE
}  // namespace

void TCad_Convenios::criaBotoesPortes()
{
    CopiarPortesHonorario = servicos::botao(QStringLiteral("Copiar Portes Padrões Honorário"), "CopiarPortesHonorario", PainelPortes);
    CopiarPortesSADT = servicos::botao(QStringLiteral("Copiar Portes Padrões SADT"), "CopiarPortesSADT", PainelPortes);
    ApagarPortes = servicos::botao(QStringLiteral("Apagar Portes"), "ApagarPortes", PainelPortes);
    auto* l = qobject_cast<QVBoxLayout*>(PainelPortes->layout());
    if (!l)
        l = new QVBoxLayout(PainelPortes);
    const std::pair<QPushButton*, void (TCad_Convenios::*)()> botoes[] = {
        {CopiarPortesHonorario, &TCad_Convenios::CopiarPortesHonorarioClick},
        {CopiarPortesSADT, &TCad_Convenios::CopiarPortesSADTClick},
        {ApagarPortes, &TCad_Convenios::ApagarPortesClick},
    };
    for (const auto& [b, f] : botoes) {
        l->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, f = f] { ui::guarded([this, f] { (this->*f)(); }); });
    }
}

void TCad_Convenios::CopiarPortesHonorarioClick()
{
    const std::optional<int> ano = WS_UNIDADE::edicao(QStringLiteral("Porte"));
    if (!ano)
        return;
    // One statement past the porte list's rules: their checks are made here.
    if (!direitos_.incluir)
        ui::Dialogs::refuse(ui::Error, QStringLiteral("Você não tem acesso para executar essa ação."));
    if (Convenio->field(QStringLiteral("LIBERADO")).asString() != QLatin1String("N"))
        ui::Dialogs::refuse(ui::Error, QStringLiteral("Situação do Convênio não Permite modificações"));
    db::Transaction* tr = Dados->conexoes().TransFatura;
    // A porte the plan already has keeps its value; only the missing ones are added.
    db::exec(*Dados->conexoes().Fatura,
             QStringLiteral("INSERT INTO CONVPORTE (INDICE, CONVENIO, PORTE, VALOR) "
                            "SELECT NEXT VALUE FOR GEN_CONVPORTE, :CONVENIO, P.PORTE, P.VALOR FROM PORTE P "
                            "WHERE P.ANO = :ANO AND NOT EXISTS (SELECT 1 FROM CONVPORTE C "
                            "WHERE C.CONVENIO = :CONVENIO AND C.PORTE = P.PORTE)"),
             {{QStringLiteral("CONVENIO"), CodigoAtual()}, {QStringLiteral("ANO"), *ano}}, tr);
    tr->commitWork();
    DadosConvenios->ConvPorte->reopen();
}

void TCad_Convenios::CopiarPortesSADTClick()
{
    const std::optional<int> ano = WS_UNIDADE::edicao(QStringLiteral("Porte SADT"));
    if (!ano)
        return;
    db::DataSet& portes = *DadosConvenios->ConvPorte;
    if (!portes.active())
        portes.open();
    db::Statement padroes(*Dados->conexoes().Fatura, Dados->conexoes().TransFatura);
    padroes.setSql(QStringLiteral("SELECT PORTE, VALOR FROM PORTE WHERE ANO = :ANO ORDER BY PORTE"));
    padroes.param(QStringLiteral("ANO")).setValue(*ano);
    padroes.execute();
    // Each porte the plan has is edited through its list, so the list's rules hold; the
    // ones it lacks are skipped.
    while (padroes.next()) {
        if (!portes.locate(QStringLiteral("PORTE"), padroes.value(0)))
            continue;
        portes.edit();
        portes.field(QStringLiteral("VALORSADT")).setValue(padroes.value(1));
        portes.post();
    }
    Dados->conexoes().TransFatura->commitWork();
}

void TCad_Convenios::ApagarPortesClick()
{
    if (!ui::Dialogs::ask(QStringLiteral("Tem apagar todos os portes?"), ui::Warning))
        return;
    db::DataSet& portes = *DadosConvenios->ConvPorte;
    if (!portes.active())
        portes.open();
    portes.first();
    while (!portes.isEmpty())
        portes.remove();
    Dados->conexoes().TransFatura->commitWork();
}
