/*
 * Prints the nurse's free-text note and, below it, the block that identifies and signs for its
 * author. The constructor lays out empty fields; `DefineAvaliacao` then sets the key, and the
 * print step reopens the row, fills the header, loads the note and looks up the author from the
 * row's `USER1`. The run is cancelled when the row can't be reopened.
 */
#include "inpatient/nursing/prints/xFicha_AvaliacaoEnf1.h"

#include "core/xSGBD.h"
#include "data/xDados.h"
#include "data/xRubricaProfissional.h"
#include "platform/db/DataSet.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Statement.h"
#include "platform/report/Band.h"
#include "platform/report/Label.h"
#include "platform/report/Picture.h"
#include "platform/report/RichText.h"
#include "platform/report/Units.h"

TFicha_AvaliacaoEnf1::TFicha_AvaliacaoEnf1()
{
    using report::px;
    page.setPaper(report::Paper::A4);
    page.margins = {10, 10, 10, 10};
    title = QStringLiteral("Evolução de Enfermagem - Verso");
    // Owned by this object and deleted in the destructor.
    Evol = CriaEvolAvaliacaoEnf();
    Cabecalho.Monta(*this, QStringLiteral("Ficha_AvaliacaoEnf1"), false);
    const qreal largura = page.contentWidth();

    // The starting height only just holds the text box, which ends at 20 + 36 = 56 of 60 px.
    report::Band* evolucao = addBand(report::BandType::Detail, px(60));
    evolucao->name = QStringLiteral("9 - Evolução");
    report::Label* t = evolucao->addLabel(QRectF(0, px(2), largura, px(15)), QStringLiteral("9 - Evolução"));
    t->font = report::font(QStringLiteral("Arial"), 9, report::Bold);
    t->background = QColor(225, 225, 225);
    Conteudo = evolucao->add<report::RichText>(QRectF(0, px(20), largura, px(36)));
    Conteudo->name = QStringLiteral("CONTEUDO");
    // Lets the box grow with the note, whose length isn't known at layout time.
    Conteudo->autoStretch = true;

    // A summary band comes after the detail, so the signature follows the end of the note however
    // long it is.
    report::Band* fim = addBand(report::BandType::Summary, px(110));
    fim->name = QStringLiteral("Profissional");
    // Centred by hand: the box is 220 px wide and starts 110 px left of the middle.
    Assinatura = fim->add<report::Picture>(QRectF(largura / 2 - px(110), px(6), px(220), px(50)));
    Assinatura->name = QStringLiteral("Assinatura");
    // Scales the image to the box without distorting it and centres what is left over.
    Assinatura->stretch = Assinatura->keepRatio = Assinatura->center = true;
    // The three text lines start at 60, 75 and 90 px, below the picture, which ends at 56.
    Profissional = fim->addLabel(QRectF(0, px(60), largura, px(14)), {});
    Profissional->name = QStringLiteral("Profissional");
    Profissional->alignment = Qt::AlignHCenter;
    Coren = fim->addLabel(QRectF(0, px(75), largura, px(14)), {});
    Coren->name = QStringLiteral("Coren");
    Coren->alignment = Qt::AlignHCenter;
    Funcao = fim->addLabel(QRectF(0, px(90), largura, px(14)), {});
    Funcao->name = QStringLiteral("Funcao");
    Funcao->alignment = Qt::AlignHCenter;

    beforePrint = [this](report::Report&, bool& imprime) { QuickRepBeforePrint(imprime); };
}

TFicha_AvaliacaoEnf1::~TFicha_AvaliacaoEnf1()
{
    delete Evol;
}

// Takes effect at the next run, since the dataset is closed here and not reopened.
void TFicha_AvaliacaoEnf1::DefineAvaliacao(int indice)
{
    Evol->close();
    Evol->param(QStringLiteral("INDICE")).setValue(indice);
}

void TFicha_AvaliacaoEnf1::QuickRepBeforePrint(bool& imprime)
{
    if (!ReabreEvolAvaliacaoEnf(*Evol)) {
        imprime = false;
        return;
    }
    Cabecalho.Preenche(Evol->field(QStringLiteral("CODIGOCPS")).asInteger(),
                       Evol->field(QStringLiteral("DATAHORA")).asDateTime(), TituloFichaAvaliacaoEnf(Titulo, true));
    // The note is handed over as raw bytes, leaving its format to the rich-text control.
    Conteudo->setContent(Evol->field(QStringLiteral("CONTEUDO")).asBytes());
    PreencheProfissional(Evol->field(QStringLiteral("USER1")).asInteger());
}

// Fills the author's block from the user's record. An unknown code leaves the three texts blank
// and an empty frame.
void TFicha_AvaliacaoEnf1::PreencheProfissional(int usuario)
{
    // Everything is cleared first, so a second run with another assessment can't show the previous
    // author's data.
    Profissional->caption.clear();
    Coren->caption.clear();
    Funcao->caption.clear();
    Assinatura->clear();
    db::Statement q(*Evol->database(), Evol->transaction());
    q.setSql(QStringLiteral("SELECT A_NOME, MATRICULA, MEDICO, FUNCAO FROM USUARIOS WHERE CODIGO = :CODIGO"));
    q.param(QStringLiteral("CODIGO")).setValue(usuario);
    q.execute();
    // Zero means no signature image to look for, and it remains so when the user isn't found.
    int medico = 0;
    if (q.next()) {
        Profissional->caption = q.value(0).toString().trimmed();
        const QString matricula = q.value(1).toString().trimmed();
        // The prefix is added only when there is a number, so no bare "Coren: " is printed.
        if (!matricula.isEmpty())
            Coren->caption = QStringLiteral("Coren: ") + matricula;
        const QString funcao = q.value(3).toString().trimmed();
        if (!funcao.isEmpty())
            Funcao->caption = QStringLiteral("Função: ") + funcao;
        medico = q.value(2).toInt();
        q.close();
    }
    // The assessing professional's initials; an empty box keeps the place to sign by hand.
    if (medico > 0 && SGBD && SGBD->Imagens && !SGBD->Imagens->databaseName().isEmpty())
        Assinatura->image = ImagemAssinaturaDigitalizada(SGBD->Imagens, SGBD->TransImagens, medico, kRubricaDigitalizada);
    // Set on every run in both directions: the frame appears without an image and goes away again
    // when one is loaded.
    Assinatura->frame.setAll(Assinatura->image.isNull());
}
