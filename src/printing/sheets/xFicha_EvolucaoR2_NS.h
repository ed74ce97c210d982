// The attendance's evolution notes of every profession, on landscape pages: one group per
// profession with its title, each note with its number, date and weekday, the vital signs
// recorded with it, its text and its author's identification and initials; in the
// electronic-record bundle every page a professional's note lands on is signed.
#pragma once

#include <QString>
#include <QVariantMap>
#include <cstddef>
#include <vector>

#include "printing/sheets/xBlocosFicha.h"
#include "printing/sheets/xFichaAtendimentoBase.h"

namespace report {
class RichText;
}

class TFicha_EvolucaoR2_NS : public TFichaImpressa {
public:
    TFicha_EvolucaoR2_NS();

    int codigocps = 0;
    QString tipo;   // one profession's notes; empty: every profession

    CabecalhoFicha cabecalho;
    CamposFicha campos;
    report::Label *w_Titulo = nullptr, *numero = nullptr, *vitais = nullptr, *w_Nome = nullptr, *w_Conselho = nullptr,
                  *w_Numero = nullptr, *legendaDigitador = nullptr, *digitador = nullptr;
    report::RichText* texto = nullptr;
    report::Picture* rubrica = nullptr;
    report::Shape* linhaAssinatura = nullptr;
    report::Band *grupo = nullptr, *nota = nullptr, *w_Rodape = nullptr;

    // Reads the notes (false: none to print); Prepara renders too.
    bool Carrega();
    bool Prepara() override;
    const std::vector<QVariantMap>& notas() const { return notas_; }

private:
    void PreencheNota(const QVariantMap& n);
    std::vector<QVariantMap> notas_;
    std::size_t atual_ = 0;
};

// The profession's group title ("" for a code outside the table: the previous stays).
QString TituloEvolucao(const QString& tipo);
// The note's vital signs as one line ("" without any).
QString SinaisVitaisEvolucao(const QVariantMap& nota);
// "dd/mm/yyyy ddd hh:mm" with the Brazilian weekday.
QString DataEvolucao(const QDateTime& momento);

// The notes of the attendance (of one profession when `tipo` is set), previewed or printed.
void ImprimeEvolucaoMultiprofissional(int codigocps, const QString& tipo, bool direto);
void LiberaEvolucaoMultiprofissional();
