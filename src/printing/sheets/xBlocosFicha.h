// The blocks the attendance sheets share: the company heading, the framed boxes of
// captioned values, the section bars over their texts, the signature block and the page
// footer. Each builder adds its bands to a report and hands back the controls a sheet
// fills before printing.
#pragma once

#include <QMap>
#include <QString>
#include <initializer_list>
#include <span>

#include "printing/sheets/xDadosFicha.h"

namespace report {
class Band;
class Label;
class Picture;
class Report;
class RichText;
class Shape;
class Barcode;
}  // namespace report

// The company heading: logo, name, address, city, e-mail, CNPJ and telephone, a rule, the
// sheet's title, the attendance number in a circle at the right, date and time, and
// (with `saida`) the exit date and time.
struct CabecalhoFicha {
    report::Band* banda = nullptr;
    report::Picture* logo = nullptr;
    report::Label *razao = nullptr, *titulo = nullptr, *numero = nullptr, *data = nullptr, *hora = nullptr,
                  *saida = nullptr, *horaSaida = nullptr;
    report::Shape* circulo = nullptr;
    QMap<QString, report::Label*> linhas;   // ENDERECO, CIDADE, EMAIL, CNPJ, TELEFONE (caption and value)
    QMap<QString, report::Label*> legendas;
};
CabecalhoFicha CriaCabecalhoFicha(report::Report& r, const QString& titulo, bool saida);
// Fills it from the company and the attendance; with `recolhe` an empty e-mail, telephone
// or CNPJ takes no room (caption and value hidden).
void PreencheCabecalhoFicha(CabecalhoFicha& c, const DadosFicha& d, bool recolhe = false);

// Captioned values laid out in a band: each value label is kept by its name.
struct CamposFicha {
    // One row of a layout's table of captioned values: `campo`'s place and widths, the
    // caption (UTF-8) and the value's name.
    struct Linha {
        qreal x, y, wl, wv;
        const char* legenda;
        const char* nome;
    };

    QMap<QString, report::Label*> valores;
    QMap<QString, report::Label*> legendas;
    // A caption at (x, y) and its value right after it, `w` wide; sizes in design pixels.
    report::Label* campo(report::Band* b, qreal x, qreal y, qreal wLegenda, qreal w, const QString& legenda,
                         const QString& nome, bool negrito = false);
    // Each row as `campo`, in order; the value named `negrito` (when given) in bold.
    void campos(report::Band* b, std::span<const Linha> linhas, const char* negrito = nullptr);
    void campos(report::Band* b, std::initializer_list<Linha> linhas, const char* negrito = nullptr);
    // A framed box with its caption in small type at the top and its value under it (the
    // public-health request forms); `h` 0 takes the height of both lines.
    report::Label* caixa(report::Band* b, qreal x, qreal y, qreal w, const QString& legenda, const QString& nome,
                         qreal h = 0, qreal pontosLegenda = 6, qreal pontosValor = 9);
    void poe(const QString& nome, const QString& valor);
    QString valor(const QString& nome) const;
    void limpa();
    // Clears the values, then puts those of ValoresPacienteFicha by their names.
    void preenchePaciente(const DadosFicha& d, bool guardaIdade = false);
};
// A framed box titled `titulo` (" Paciente ", " Documento ") in a band.
void CaixaFicha(report::Band* b, qreal x, qreal y, qreal w, qreal h, const QString& titulo);

// The values the patient and document boxes print, by name: NOME, CODIGOPAC, SEGURADO,
// NASC, IDADE (whole years at the attendance, `guardaIdade` as IdadeAnosFicha), SEXO, MAE,
// TELEFONE, CELULAR, ENDERECO, CEP, NATURALIDADE, MATCNS, IDENTIDADE, GUIA, AUTORIZA,
// TRABALHO, VALIDADE, ULTPAGTO, CONVENIO, CODCRED, TIPOATEND, MATRICULA.
QMap<QString, QString> ValoresPacienteFicha(const DadosFicha& d, bool guardaIdade = false);

// A section: a child band with its bar (caption in bold 9 between two rules) and a
// rich-text field under it that grows with its text.
struct SecaoFicha {
    report::Band* banda = nullptr;
    report::Label* legenda = nullptr;
    report::Shape *esquerda = nullptr, *direita = nullptr;
    report::RichText* texto = nullptr;
};
SecaoFicha CriaSecaoFicha(report::Band* pai, const QString& legenda, qreal larguraPx, bool comTexto = true);
// The section's text from a stored column (empty: an empty text).
void PoeTextoSecaoFicha(SecaoFicha& s, const QByteArray& conteudo);

// The signature block at the page's bottom: the picture over a line, the professional's
// name and council centred under it, and at the right the director's line.
struct AssinaturaFicha {
    report::Band* banda = nullptr;
    report::Picture* Assinatura = nullptr;
    report::Label *w_Medico = nullptr, *w_Cremeb = nullptr, *diretor = nullptr;
    report::Shape *linha = nullptr, *linhaDiretor = nullptr;
};
AssinaturaFicha CriaAssinaturaFicha(report::Report& r, bool comDiretor);
// The professional's texts and picture: every label and the picture cleared first, so a
// professional who is not found prints nothing of an earlier one. `conselho` is the
// council line already formed; the picture only when the professional has one.
void PreencheAssinaturaFicha(AssinaturaFicha& a, const ProfissionalFicha& p, const QString& conselho);
// "CRM: 1234 / BA" with the council's kind (or "CRM" when `tipo` is false).
QString ConselhoFicha(const ProfissionalFicha& p, bool tipo, const QString& separador = QStringLiteral(": "));

// The page footer: time, date, page, "Atendente:" and the name, the sheet's identifier.
struct RodapeFicha {
    report::Band* banda = nullptr;
    report::Label *atendente = nullptr, *legendaAtendente = nullptr, *identificador = nullptr;
};
RodapeFicha CriaRodapeFicha(report::Report& r, const QString& identificador, bool comLegenda = true);

// The EAN-13 of an attendance: the number zero-padded to twelve digits and its check digit.
QString CodigoBarrasAtendimento(int codigocps);
