-- Restrictions of a material or drug for a health plan, by kind of attendance: "N" not
-- charged, "M" restricted, "X" charged with a warning; OBSERVACAO is shown with it.
CREATE TABLE MATMEDCONVREST (
    CODIGOMM INTEGER NOT NULL,
    CONVENIO INTEGER NOT NULL,
    INTER VARCHAR(1),
    AMBUL VARCHAR(1),
    EMERG VARCHAR(1),
    CCIRURG VARCHAR(1),
    APART VARCHAR(1),
    ENFER VARCHAR(1),
    UTI VARCHAR(1),
    OBSERVACAO VARCHAR(300),
    CONSTRAINT PK_MATMEDCONVREST PRIMARY KEY (CODIGOMM, CONVENIO)
);
