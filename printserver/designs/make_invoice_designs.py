#!/usr/bin/env python3
"""Writes the invoice and delivery-note designs from one template, so the seven files cannot
differ by accident. Run it here after changing the template: python3 make_invoice_designs.py"""

import os

TITLES = {
    "Fatura.Fr3": "Fatura",
    "Satis.Fr3": "Satış Faturası",
    "Alis.Fr3": "Alış Faturası",
    "SatIrs.Fr3": "Satış İrsaliyesi",
    "AlIrs.Fr3": "Alış İrsaliyesi",
    "SatIade.Fr3": "Satış İade Faturası",
    "AlIAde.Fr3": "Alış İade Faturası",
}

PX_PER_MM = 96 / 25.4
WIDTH = 190  # A4 less 10 mm margins each side


def px(mm):
    return f"{mm * PX_PER_MM:.2f}".rstrip("0").rstrip(".")


def attr(value):
    value = str(value)
    for raw, escaped in (("&", "&amp;"), ("<", "&lt;"), (">", "&gt;"), ('"', "&quot;"),
                         ("\r", "&#13;"), ("\n", "&#10;")):
        value = value.replace(raw, escaped)
    return value


def element(kind, name, left, top, width, height, **extra):
    attrs = {"Name": name, "Left": px(left), "Top": px(top), "Width": px(width),
             "Height": px(height)}
    attrs.update({key.replace("_", "."): value for key, value in extra.items()})
    text = " ".join(f'{key}="{attr(value)}"' for key, value in attrs.items())
    return f"      <{kind} {text}/>"


def memo(name, left, top, width, height, text, size=9, bold=False, align="haLeft",
         frame=None, money=False, mask=None, date=False):
    extra = {"Font_Name": "Arial", "Font_Height": -round(size * 96 / 72),
             "Font_Style": 1 if bold else 0, "HAlign": align, "VAlign": "vaCenter",
             "Text": text}
    if frame is not None:
        extra["Frame_Typ"] = frame
    if money:
        extra.update(DisplayFormat_Kind="fkNumeric", DisplayFormat_FormatStr="%2.2n")
    if mask:
        extra.update(DisplayFormat_Kind="fkNumeric", DisplayFormat_FormatStr=mask)
    if date:
        extra.update(DisplayFormat_Kind="fkDateTime", DisplayFormat_FormatStr="dd.mm.yyyy")
    return element("TfrxMemoView", name, left, top, width, height, **extra)


def band(kind, name, top, height, children, **extra):
    attrs = {"Name": name, "Left": "0", "Top": px(top), "Width": px(WIDTH), "Height": px(height)}
    attrs.update(extra)
    text = " ".join(f'{key}="{attr(value)}"' for key, value in attrs.items())
    return f"    <{kind} {text}>\n" + "\n".join(children) + f"\n    </{kind}>"


# Line table columns: (title, width mm, field, alignment, format)
COLUMNS = [
    ("Cinsi", 70, "CINSI", "haLeft", {}),
    ("Miktar", 20, "MIKTARI", "haRight", {"mask": "#,##0.##"}),
    ("Birim", 18, "BIRIMADI", "haLeft", {}),
    ("Fiyat", 28, "FIYATI", "haRight", {"money": True}),
    ("KDV %", 16, "KDV", "haRight", {"mask": "#,##0.##"}),
    ("Tutar", 38, "TUTARI", "haRight", {"money": True}),
]


def design(title):
    head, cari, detail, matrah = ("Fatura Başlık", "Cari Kart", "Fatura Detay",
                                  "Fatura KDV Matrah")
    title_band = [
        memo("MemoBaslik", 0, 0, WIDTH, 10, title, size=16, bold=True, align="haCenter"),
        element("TfrxShapeView", "ShapeCari", 0, 12, 110, 34, Shape="skRectangle"),
        memo("MemoFirmaKodu", 2, 13, 106, 5, f'[{cari}."FIRMAKODU"]', bold=True),
        memo("MemoFirmaUnvani", 2, 18, 106, 5, f'[{cari}."FIRMAUNVANI"]'),
        memo("MemoFirmaAdi", 2, 23, 106, 5, f'[{cari}."FIRMAADI"]'),
        memo("MemoVergi", 2, 28, 106, 5,
             f'V.D.: [{cari}."VERGIDAIRESI"]  No: [{cari}."VERGINOSU"]'),
        memo("MemoAdres", 2, 33, 106, 12, f'[{cari}."ADRES"]', size=8),
        memo("MemoBelgeNo", 120, 13, 70, 5, f'Belge No: [{head}."BELGENO"]'),
        memo("MemoTarih", 120, 18, 70, 5, f'Tarih: [{head}."TARIH"]', date=True),
        memo("MemoDepo", 120, 23, 70, 5, f'Depo: [{head}."DEPO"]'),
    ]
    header, rows, left = [], [], 0
    for caption, width, field, align, fmt in COLUMNS:
        header.append(memo(f"Baslik{field}", left, 0, width, 6, caption, bold=True, align=align,
                           frame=15))
        rows.append(memo(f"Satir{field}", left, 0, width, 5, f'[{detail}."{field}"]', align=align,
                         frame=15, **fmt))
        left += width
    matrah_header = [
        memo("BaslikMatrah", 100, 2, 30, 5, "KDV Matrahı", bold=True, align="haRight"),
        memo("BaslikKdvOrani", 130, 2, 20, 5, "KDV %", bold=True, align="haRight"),
        memo("BaslikKdvTutari", 150, 2, 40, 5, "KDV Tutarı", bold=True, align="haRight"),
    ]
    matrah_rows = [
        memo("MemoMatrah", 100, 0, 30, 5, f'[{matrah}."MATRAH"]', align="haRight", money=True),
        memo("MemoKdvOrani", 130, 0, 20, 5, f'[{matrah}."KDV"]', align="haRight",
             mask="#,##0.##"),
        memo("MemoKdvTutari", 150, 0, 40, 5, f'[{matrah}."KDVTUTARI"]', align="haRight"),
    ]
    totals = [("1. İskonto", "ISK1T"), ("2. İskonto", "ISK2T"),
              ("Satır İskontosu", "SATIRISKONTOSU"), ("KDV Toplamı", "KDVT"),
              ("Genel Toplam", "TUTARI")]
    summary = [element("TfrxLineView", "LineToplam", 100, 1, 90, 0, Frame_Width="2")]
    for index, (caption, field) in enumerate(totals):
        top = 3 + index * 5
        last = field == "TUTARI"
        summary.append(memo(f"Etiket{field}", 100, top, 50, 5, caption + ":", bold=last))
        summary.append(memo(f"Toplam{field}", 150, top, 40, 5, f'[{head}."{field}"]',
                            bold=last, align="haRight", money=True))
    summary.append(memo("MemoYalniz", 0, 30, WIDTH, 6,
                        f'Yalnız: [TLYaziIle(<{head}."TUTARI">)]', bold=True))
    footer = [memo("MemoSayfa", 0, 1, WIDTH, 5, "Sayfa [Page#] / [TotalPages#]", size=8,
                   align="haRight")]
    bands = [
        band("TfrxReportTitle", "ReportTitle1", 0, 48, title_band),
        band("TfrxPageHeader", "PageHeader1", 60, 6, header),
        band("TfrxMasterData", "MasterData1", 90, 5, rows, DataSet="frxDBDataset3"),
        band("TfrxHeader", "Header2", 120, 8, matrah_header),
        band("TfrxMasterData", "MasterData2", 150, 5, matrah_rows, DataSet="frxDBDataset4"),
        band("TfrxReportSummary", "ReportSummary1", 180, 38, summary),
        band("TfrxPageFooter", "PageFooter1", 330, 7, footer),
    ]
    datasets = [(1, cari), (2, head), (3, detail), (4, matrah)]
    lines = ['<?xml version="1.0" encoding="utf-8"?>',
             '<TfrxReport Version="1" '
             'ScriptText.Text="begin&#13;&#10;&#13;&#10;end.">',
             "  <Datasets>"]
    lines += [f'    <item DataSet="frxDBDataset{n}" DataSetName="{attr(name)}"/>'
              for n, name in datasets]
    lines += ["  </Datasets>",
              '  <TfrxReportPage Name="Page1" PaperWidth="210" PaperHeight="297" PaperSize="9" '
              'Orientation="poPortrait" LeftMargin="10" RightMargin="10" TopMargin="10" '
              'BottomMargin="10">']
    lines += bands
    lines += ["  </TfrxReportPage>", "</TfrxReport>", ""]
    return "\n".join(lines)


if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    for file_name, title in TITLES.items():
        with open(os.path.join(here, file_name), "w", encoding="utf-8", newline="\n") as out:
            out.write(design(title))
