// The audit buttons of the tax charging and of the differentiated material charging: who
// added the current row and who changed it last.
#include "billing/catalogue/plans/xConvenios.h"

#include <QLayout>
#include <QPushButton>

#include "billing/catalogue/xComponentes.h"
#include "billing/convenios/xDadosConvenios.h"
#include "core/xMostraAuditoria.h"
#include "platform/db/DataSet.h"
#include "platform/ui/ExceptionGuard.h"

namespace {
namespace WS_UNIDADE {

// Both charging tables stamp the insert in USER1, DATA1, IP1, VERSAO1 and the edit in
// USER2, DATA2, IP2, VERSAO2.
void mostraCarimbos(db::DataSet& lista)
{
    if (!lista.active() || lista.isEmpty())
        return;
    const auto v = [&lista](const char* c) {
        const db::Field* f = lista.findField(QString::fromLatin1(c));
        return f ? f->asString() : QString();
    };
    MostraAuditoria(v("USER1"), v("USER2"), v("DATA1"), v("DATA2"), v("IP1"), v("VERSAO1"), v("IP2"), v("VERSAO2"));
}

}  // namespace WS_UNIDADE
}  // namespace

void TCad_Convenios::criaAuditorias()
{
    AuditoriaTaxas = servicos::botao(QStringLiteral("Auditoria"), "AuditoriaTaxas", TabTaxas);
    AuditoriaMatMed = servicos::botao(QStringLiteral("Auditoria"), "AuditoriaMatMed", TabMatMed);
    TabTaxas->layout()->addWidget(AuditoriaTaxas);
    TabMatMed->layout()->addWidget(AuditoriaMatMed);
    connect(AuditoriaTaxas, &QPushButton::clicked, this, [this] { ui::guarded([this] { AuditoriaTaxasClick(); }); });
    connect(AuditoriaMatMed, &QPushButton::clicked, this, [this] { ui::guarded([this] { AuditoriaMatMedClick(); }); });
}

void TCad_Convenios::AuditoriaTaxasClick()
{
    WS_UNIDADE::mostraCarimbos(*DadosConvenios->ConvServicos);
}

void TCad_Convenios::AuditoriaMatMedClick()
{
    WS_UNIDADE::mostraCarimbos(*DadosConvenios->PrecoM);
}
