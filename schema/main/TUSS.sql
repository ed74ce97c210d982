-- The TUSS terminology against the older fee-table codings; CODUSER empty or 0 for the
-- rows of the published update, else the user who typed the row.
CREATE TABLE TUSS (
    CODIGOAMB VARCHAR(8),
    DESCRICAO VARCHAR(350),
    AMB90 VARCHAR(9),
    AMB92 VARCHAR(9),
    AMB96 VARCHAR(9),
    AMB99 VARCHAR(9),
    CBHPM3 VARCHAR(9),
    CBHPM4 VARCHAR(9),
    CBHPM5 VARCHAR(9),
    CONVENIO INTEGER,
    CODUSER INTEGER
);

CREATE INDEX TUSS_CODIGOAMB ON TUSS (CODIGOAMB);
