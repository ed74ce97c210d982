-- Military organisations a patient (or his holder) belongs to.
CREATE TABLE OML (
    CODIGO VARCHAR(3) NOT NULL,
    NOME VARCHAR(70),
    CONSTRAINT PK_OML PRIMARY KEY (CODIGO)
);

CREATE INDEX OML_NOME ON OML (NOME);
