/*
 * Hands the screen back from the patient registry to the window named by its return label.
 * VoltaAoChamador reads the label, minimises the registry, then looks for that window among the
 * children of the same QMdiArea and maximises it. When the target is REGMARCACAO, it first carries
 * the patient over into Dados->Marcacao: an edited one through atualizaMarcacao, a new one as a
 * key. With no matching window open, the appointment stays untouched and the label keeps its text.
 */
#include "registry/PacientesRetorno.h"

#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "data/xDados.h"
#include "platform/db/DataSet.h"

namespace {
namespace WS_UNIDADE {

QString textoDe(db::DataSet& ds, const char* campo)
{
    return ds.field(QLatin1String(campo)).asString();
}

// An edited patient's plan and phones go to the appointment being booked for him,
// while it is still only booked (states 0, 1 and 7).
void atualizaMarcacao(db::DataSet& marcacao, db::DataSet& paciente)
{
    if (!marcacao.active() || marcacao.isEmpty())
        return;
    // The appointment's TELEFONEAUX is compared with, and later filled from, the patient's
    // CELULAR. When all three pairs match, nothing is edited or posted.
    const bool iguais = textoDe(marcacao, "CONVENIO") == textoDe(paciente, "CONVENIO") &&
                        textoDe(marcacao, "TELEFONE") == textoDe(paciente, "TELEFONE") &&
                        textoDe(marcacao, "TELEFONEAUX") == textoDe(paciente, "CELULAR");
    const int status = marcacao.field(QStringLiteral("STATUS")).asInteger();
    if (iguais || (status != 0 && status != 1 && status != 7))
        return;
    marcacao.edit();
    marcacao.field(QStringLiteral("CONVENIO")).setValue(paciente.field(QStringLiteral("CONVENIO")).value());
    marcacao.field(QStringLiteral("TELEFONE")).setValue(paciente.field(QStringLiteral("TELEFONE")).value());
    marcacao.field(QStringLiteral("TELEFONEAUX")).setValue(paciente.field(QStringLiteral("CELULAR")).value());
    marcacao.post();
}

QMdiSubWindow* janelaDe(QWidget& w)
{
    // Starts at the widget itself, so a registry that is its own sub-window is found too; null
    // means it is not inside one.
    for (QWidget* p = &w; p; p = p->parentWidget())
        if (auto* sub = qobject_cast<QMdiSubWindow*>(p))
            return sub;
    return nullptr;
}

}  // namespace WS_UNIDADE
}  // namespace

void VoltaAoChamador(QWidget& cadastro, QLabel& voltar, bool editando, bool incluindo, const QVariant& codigopac)
{
    namespace d = WS_UNIDADE;
    const QString nome = voltar.text();
    if (nome == QLatin1String("0"))
        return;
    QMdiSubWindow* propria = d::janelaDe(cadastro);
    if (propria)
        propria->showMinimized();
    else
        cadastro.showMinimized();
    QMdiArea* area = propria ? propria->mdiArea() : nullptr;
    if (!area || nome.isEmpty())
        return;
    const bool agenda = nome.compare(QLatin1String("REGMARCACAO"), Qt::CaseInsensitive) == 0;
    const QList<QMdiSubWindow*> janelas = area->subWindowList(QMdiArea::CreationOrder);
    // Walks from the newest window back, so of two windows with that name the one created last is
    // chosen.
    for (auto it = janelas.rbegin(); it != janelas.rend(); ++it) {
        QMdiSubWindow* janela = *it;
        if (janela == propria || !janela->widget() ||
            janela->widget()->objectName().compare(nome, Qt::CaseInsensitive) != 0)
            continue;
        // Without Dados the window is still given back; only the appointment is skipped.
        if (agenda && Dados) {
            db::DataSet& marcacao = *Dados->Marcacao;
            if (editando) {
                d::atualizaMarcacao(marcacao, *Dados->Paciente);
            } else if (incluindo && marcacao.active() && !marcacao.isEmpty() &&
                       marcacao.field(QStringLiteral("CODIGOPAC")).asInteger() == 0) {
                // The appointment book posts it with the rest of the appointment.
                marcacao.edit();
                marcacao.field(QStringLiteral("CODIGOPAC")).setValue(codigopac);
            }
        }
        // The caption is spent: the window that opened the registry gets the screen back.
        voltar.clear();
        janela->showMaximized();
        return;
    }
}
