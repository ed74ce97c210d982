// The shortcut column beside the item grid: the configurable package buttons, the
// ticked packages, the package dialog and the hourly quantity.
#include <QPushButton>

#include "data/agenda/xAgendaComum.h"
#include "data/xDados.h"
#include "inpatient/prescription/xPacote_Seleciona.h"
#include "platform/db/DataSet.h"
#include "platform/db/EngineError.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Modal.h"
#include "support/exams/xCadNotaExame.h"
#include "support/exams/xIncluirPacote2.h"
#include "support/exams/xInsGaso.h"

// Puts the shortcut buttons' packages and dialogs to work on the current request. CarregaBotoes
// stores each row's CODIGO in the button's "tag", and BotaoConfiguravelClick takes such a number
// as the package key. Packages end in one AdicionaItem call per code, whose result is not looked
// at, so a refused code does not stop the rest. The kit and hourly dialogs are built on first use
// and kept.
void TCad_NotaExame::CarregaBotoes()
{
    const QList<QVariantMap> linhas =
        LinhasExame(QStringLiteral("SELECT FIRST 10 CODIGO, NOME FROM BOTAOEXAME ORDER BY NOME"), {});
    // Buttons past the last row are cleared and hidden: with 7 rows, indexes 7 to 9 get no text
    // and tag 0. A row with an empty NOME hides its button too.
    for (int i = 0; i < BotoesConfiguraveis.size(); ++i) {
        QPushButton* b = BotoesConfiguraveis[i];
        const QString nome = i < linhas.size() ? linhas[i].value(QStringLiteral("NOME")).toString() : QString();
        b->setText(nome);
        b->setProperty("tag", i < linhas.size() ? linhas[i].value(QStringLiteral("CODIGO")).toString().trimmed().toInt() : 0);
        b->setVisible(!nome.isEmpty());
    }
}

void TCad_NotaExame::BotaoConfiguravelClick(int tag)
{
    if (agenda::Linha(*Dados, QStringLiteral("SELECT PACOTE FROM PACOTE1 WHERE PACOTE = :P"),
                      {{QStringLiteral("P"), tag}})
            .isEmpty())
        ui::Dialogs::refuse(ui::Error, QString::fromUtf8("Pacote não Encontrado!"));
    const AtendimentoExame a = Atendimento();
    const QString grupo = a.sus() ? QStringLiteral("02") : QString();
    // The package is added once: the kit lookup's quantity belongs to that lookup.
    for (const QVariantMap& r :
         LinhasExame(QStringLiteral("SELECT CODIGOAMB FROM PACOTE3 WHERE PACOTE = :P AND CONVENIO = :C ORDER BY INDICE"),
                     {{QStringLiteral("P"), tag}, {QStringLiteral("C"), a.convenio}}))
        AdicionaItem(grupo, r.value(QStringLiteral("CODIGOAMB")).toString().trimmed());
    // PACOTE4 has no CONVENIO filter, so its codes go in for any plan, after those PACOTE3 holds
    // for this one.
    for (const QVariantMap& r : LinhasExame(
             QStringLiteral("SELECT CODIGOAMB FROM PACOTE4 WHERE PACOTE = :P ORDER BY INDICE"), {{QStringLiteral("P"), tag}}))
        AdicionaItem(grupo, r.value(QStringLiteral("CODIGOAMB")).toString().trimmed());
}

void TCad_NotaExame::PacotesSelecionaveisClick()
{
    const AtendimentoExame a = Atendimento();
    TPacote_Seleciona dialogo(*Dados, a.codigopla, a.convenio, this);
    dialogo.Tipo_Pesquisa = 3;
    if (ui::Modal::exec(dialogo) != 1)
        return;
    for (const QString& entrada : dialogo.Lista_PK) {
        // Ten characters are a two-character group plus the code: "0212345678" gives "02" and
        // "12345678". Any other length is passed whole, without a group.
        if (entrada.size() == 10)
            AdicionaItem(entrada.left(2), entrada.mid(2, 8));
        else
            AdicionaItem(QString(), entrada);
    }
}

void TCad_NotaExame::KitClick()
{
    if (!IncluirPacote2)
        IncluirPacote2 = std::make_unique<TIncluirPacote2>(*this, this);
    IncluirPacote2->Tabela = QStringLiteral("NotaExame");
    ui::Modal::exec(*IncluirPacote2);
}

void TCad_NotaExame::HorarioClick()
{
    if (!Exames2->active())
        Exames2->open();
    if (Exames2->isEmpty())
        return;
    // The current item is put in edit before the dialog opens, because the dialog works on Exames2
    // itself.
    Exames2->edit();
    if (!InsGaso)
        InsGaso = std::make_unique<TInsGaso>(*Exames2, this);
    ui::Modal::exec(*InsGaso);
}
