/*
 * Asks for the physician's role of a new evolution note and has the note started in the evolution
 * list. Habilita() should run before the dialog is shown, as it sets which roles can be picked. A
 * role button leads to Escolhe(), which combines the role with the logged user's function through
 * Codigos(), passes the result to NovaEvolucao() and closes the dialog. The cancel button rejects
 * without touching the notes.
 */
#include "inpatient/prescription/xEscolhaTipoEvolucao.h"

#include <QPushButton>
#include <QVBoxLayout>

#include "data/xDados.h"
#include "inpatient/prescription/xEvolucoesNotaMed.h"
#include "platform/db/DataSet.h"
#include "platform/ui/ExceptionGuard.h"

TEscolhaTipoEvolucao::TEscolhaTipoEvolucao(TEvolucoesNotaMed& evolucoes, QWidget* parent)
    : QDialog(parent), evolucoes_(evolucoes)
{
    setObjectName(QStringLiteral("EscolhaTipoEvolucao"));
    setWindowTitle(QStringLiteral("Escolha dos Tipos de Evolução"));
    auto* l = new QVBoxLayout(this);
    auto botao = [this, l](const QString& texto, const char* nome) {
        auto* b = new QPushButton(texto, this);
        b->setObjectName(QString::fromLatin1(nome));
        l->addWidget(b);
        return b;
    };
    SpeedButton1 = botao(QStringLiteral("Evolução Médica (Plantonista)"), "SpeedButton1");
    SpeedButton2 = botao(QStringLiteral("Médico Diárista"), "SpeedButton2");
    SpeedButton3 = botao(QStringLiteral("Especialista"), "SpeedButton3");
    SpeedButton4 = botao(QStringLiteral("Cancelar"), "SpeedButton4");
    ui::connect(SpeedButton1, &QPushButton::clicked, this, [this] { Escolhe(QStringLiteral("0")); });
    ui::connect(SpeedButton2, &QPushButton::clicked, this, [this] { Escolhe(QStringLiteral("1")); });
    ui::connect(SpeedButton3, &QPushButton::clicked, this, [this] { Escolhe(QStringLiteral("2")); });
    connect(SpeedButton4, &QPushButton::clicked, this, &QDialog::reject);
}

void TEscolhaTipoEvolucao::Habilita(const QString& plantonista, const QString& diarista, const QString& especialista)
{
    // Just "N" blocks a role, so an empty flag leaves its button enabled.
    SpeedButton1->setEnabled(plantonista.trimmed() != QLatin1String("N"));
    SpeedButton2->setEnabled(diarista.trimmed() != QLatin1String("N"));
    SpeedButton3->setEnabled(especialista.trimmed() != QLatin1String("N"));
}

std::pair<QString, QString> TEscolhaTipoEvolucao::Codigos(const QString& funcao, const QString& tipomed)
{
    // "ENFERMEIRO" choosing role "1" gives type "1" with no role; "MEDICO" choosing it gives type
    // "2" with role "1".
    if (FuncaoDeEnfermagem(funcao))
        return {QStringLiteral("1"), QString()};
    return {QStringLiteral("2"), tipomed};
}

void TEscolhaTipoEvolucao::Escolhe(const QString& tipomed)
{
    db::DataSet* usuario = evolucoes_.dados().Vendedor;
    // Without an open user list the function is empty, which counts as not nursing.
    const QString funcao =
        usuario && usuario->active() ? usuario->field(QStringLiteral("FUNCAO")).asString() : QString();
    const auto [tipo, papel] = Codigos(funcao, tipomed);
    evolucoes_.NovaEvolucao(tipo, papel);
    accept();
}
