// The reports the state plan's endocrinopathy programme asks for per consultation (its
// annexes): one layout, whose captions, sections and cross positions each report sets.
// The record query reads the attendance's record; the rest comes from the main data
// module's attendance, patient and company.
#pragma once

#include <QImage>
#include <QPair>
#include <memory>
#include <vector>

#include "platform/report/Report.h"

class TDados;

namespace report {
class Label;
class Memo;
class Picture;
}  // namespace report

// The date line of the programme prints: "Salvador, 5 de Março de 2024".
QString LinhaDataPrograma(const QString& cidade, const QDate& data);

class TRelProgramaPlanserv : public report::Report {
public:
    struct Variante {
        QString anexo, titulo;
        bool nutricao = false;          // nutritionist's report (else endocrinologist's)
        bool inicial = false;           // first consultation (family history on the endocrinology one)
        bool cidDoAtendimento = false;  // the base disease from the attendance's A_CID
        qreal xMasculino = 0, xFeminino = 0;   // the sex cross, in pixels
        qreal xSim = 0, xNao = 0;              // the continuation cross (nutrition)
        std::vector<QPair<QString, QString>> secoes;   // caption, column
        bool a4 = false;
    };
    TRelProgramaPlanserv(TDados& dados, Variante variante);
    // The layout of the report numbered as CriaRelatorioPrograma numbers them.
    static Variante VariantePrograma(int impresso);
    ~TRelProgramaPlanserv() override;

    // The attendance's record read again.
    void AbreRegistro(int codigocps);
    // The professional's signature (a null image leaves the box empty and disabled).
    void DefineAssinatura(const QImage& imagem);

    db::DataSet* Registro;   // ConsRel_Med_Endo or ConsRel_Med_Nutri
    db::DataSet* ConsCid = nullptr;
    report::Picture* Assinatura;
    report::Label *w_Nome, *w_Matricula, *w_Nascimento, *w_Idade, *XSexo, *XContinua = nullptr;
    report::Label *w_Medico, *w_Conselho, *w_LocalData, *w_Diagnostico = nullptr;
    report::Label *w_Continua = nullptr, *w_Nutricao = nullptr;
    std::vector<report::Label*> valores;         // weight, height, index, circumference, PA, CID
    std::vector<report::Label*> antecedentes;    // the six family history boxes
    std::vector<report::Memo*> memos;            // the sections, in the variant's order

private:
    void preenche();

    TDados& dados_;
    Variante v_;
};

// The four reports of the programme.
class TFicha_Endoc_Inicial : public TRelProgramaPlanserv {
public:
    explicit TFicha_Endoc_Inicial(TDados& dados);
};
class TRelPlAnexoIII : public TRelProgramaPlanserv {
public:
    explicit TRelPlAnexoIII(TDados& dados);
};
class TRelConsultaIniNutri : public TRelProgramaPlanserv {
public:
    explicit TRelConsultaIniNutri(TDados& dados);
};
class TFicha_Nutri_Sub : public TRelProgramaPlanserv {
public:
    explicit TFicha_Nutri_Sub(TDados& dados);
};

// The four programme reports by number: 1 endocrinology first consultation (annex II),
// 2 endocrinology subsequent (annex III), 3 nutrition first (annex IV), 4 nutrition
// subsequent.
std::unique_ptr<TRelProgramaPlanserv> CriaRelatorioPrograma(TDados& dados, int impresso);
