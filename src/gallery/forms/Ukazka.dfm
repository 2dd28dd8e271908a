object FormUkazka: TFormUkazka
  Left = 0
  Top = 0
  Width = 640
  Height = 365
  BorderIcons = [biSystemMenu, biMinimize]
  Caption = 'Ukázka ovládacích prvků'
  Color = clBtnFace
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  Position = poScreenCenter
  OnClose = FormClose
  object Label1: TLabel
    Left = 12
    Top = 16
    Width = 130
    Height = 13
    Caption = 'Cena:'
  end
  object KEditCena: TKEdit
    Left = 150
    Top = 12
    Width = 150
    Height = 21
    TabOrder = 0
    Text = '1500'
    EditType = teCurrency
    Number.Decimal = 2
    Number.DecimalShow = 2
    Number.Valid = True
    Number.ValueMin = 10
    Number.ValueMax = 100000
    Version = '2.67'
  end
  object Label2: TLabel
    Left = 12
    Top = 52
    Width = 130
    Height = 13
    Caption = 'Kurz:'
  end
  object KEditKurz: TKEdit
    Left = 150
    Top = 48
    Width = 150
    Height = 21
    TabOrder = 1
    Text = '25,125'
    EditType = teFloat
    Number.Decimal = 3
    Number.DecimalShow = 3
    Number.NumberArea = naOnlyPositive
    Number.Valid = True
    Version = '2.67'
  end
  object Label3: TLabel
    Left = 12
    Top = 88
    Width = 130
    Height = 13
    Caption = 'Počet kusů:'
  end
  object KEditPocet: TKEdit
    Left = 150
    Top = 84
    Width = 150
    Height = 21
    TabOrder = 2
    EditType = teInteger
    Number.Valid = True
    Number.ValueMin = -50
    Number.ValueMax = 50
    Version = '2.67'
  end
  object Label4: TLabel
    Left = 12
    Top = 124
    Width = 130
    Height = 13
    Caption = 'Jméno:'
  end
  object KEditJmeno: TKEdit
    Left = 150
    Top = 120
    Width = 150
    Height = 21
    TabOrder = 3
    Text = 'Jan Novák'
    CaseMode = cmProperCase
    EditType = teString
    Required = True
    Version = '2.67'
  end
  object Label5: TLabel
    Left = 12
    Top = 160
    Width = 130
    Height = 13
    Caption = 'Kód (šestnáctkově):'
  end
  object KEditKod: TKEdit
    Left = 150
    Top = 156
    Width = 150
    Height = 21
    TabOrder = 4
    MaxLength = 6
    CaseMode = cmUpperCase
    EditType = teString
    StringEdit.Filtr = '0123456789ABCDEF'
    StringEdit.AlignLeftChar = '0'
    StringEdit.FiltrUse = True
    Version = '2.67'
  end
  object Label6: TLabel
    Left = 12
    Top = 196
    Width = 130
    Height = 13
    Caption = 'Datum:'
  end
  object KEditDatum: TKEdit
    Left = 150
    Top = 192
    Width = 150
    Height = 21
    TabOrder = 5
    EditType = teMask
    MaskEdit.Mask = '!99.99.9999'
    MaskEdit.MaskOnEnter = moSystem
    MaskEdit.MaskOnExit = moRevision
    Version = '2.67'
  end
  object Label7: TLabel
    Left = 12
    Top = 232
    Width = 130
    Height = 13
    Caption = 'Datum s krátkým rokem:'
  end
  object KEditDatumKratky: TKEdit
    Left = 150
    Top = 228
    Width = 150
    Height = 21
    TabOrder = 6
    EditType = teMask
    MaskEdit.Mask = '!99.99.99'
    MaskEdit.MaskOnExit = moRevisionSys
    Version = '2.67'
  end
  object Label8: TLabel
    Left = 12
    Top = 268
    Width = 130
    Height = 13
    Caption = 'Den a měsíc:'
  end
  object KEditDenMesic: TKEdit
    Left = 150
    Top = 264
    Width = 150
    Height = 21
    TabOrder = 7
    EditType = teMask
    MaskEdit.Mask = '!99.99'
    MaskEdit.MaskOnExit = moRevision
    Version = '2.67'
  end
  object Label9: TLabel
    Left = 328
    Top = 16
    Width = 130
    Height = 13
    Caption = 'Čas:'
  end
  object KEditCas: TKEdit
    Left = 466
    Top = 12
    Width = 150
    Height = 21
    TabOrder = 8
    EditType = teMask
    MaskEdit.Mask = '!99:99:99'
    MaskEdit.MaskOnExit = moRevision
    Version = '2.67'
  end
  object Label10: TLabel
    Left = 328
    Top = 52
    Width = 130
    Height = 13
    Caption = 'Hodiny a minuty:'
  end
  object KEditCasKratky: TKEdit
    Left = 466
    Top = 48
    Width = 150
    Height = 21
    TabOrder = 9
    EditType = teMask
    MaskEdit.Mask = '!99:99'
    MaskEdit.MaskOnExit = moRevisionSys
    Version = '2.67'
  end
  object Label11: TLabel
    Left = 328
    Top = 88
    Width = 130
    Height = 13
    Caption = 'Čtvrthodina:'
  end
  object KEditCtvrthodina: TKEdit
    Left = 466
    Top = 84
    Width = 150
    Height = 21
    TabOrder = 10
    EditType = teMask
    MaskEdit.Mask = '!99:15'
    MaskEdit.MaskOnExit = moRevision
    Version = '2.67'
  end
  object Label12: TLabel
    Left = 328
    Top = 124
    Width = 130
    Height = 13
    Caption = 'Telefon:'
  end
  object KEditTelefon: TKEdit
    Left = 466
    Top = 120
    Width = 150
    Height = 21
    TabOrder = 11
    EditType = teMask
    MaskEdit.Mask = '999 999 999'
    Version = '2.67'
  end
  object Label13: TLabel
    Left = 328
    Top = 160
    Width = 130
    Height = 13
    Caption = 'Pobočka:'
  end
  object KEditPobocka: TKEdit
    Left = 466
    Top = 156
    Width = 150
    Height = 21
    TabOrder = 12
    EditType = teComboBox
    ComboBox.Items = '01‡ Praha|02‡ Brno|03‡ Plzeň'
    ButtonShortCut = 115
    Version = '2.67'
  end
  object Label14: TLabel
    Left = 328
    Top = 196
    Width = 130
    Height = 13
    Caption = 'Poznámka:'
  end
  object KEditPoznamka: TKEdit
    Left = 466
    Top = 192
    Width = 150
    Height = 21
    TabOrder = 13
    EditType = teString
    ColorEditOnButtActive = True
    ButtonVisible = True
    ButtonCaption = '…'
    ButtonWidth = 15
    OnClickButton = KEditPoznamkaClickButton
    Version = '2.67'
  end
  object Label15: TLabel
    Left = 328
    Top = 232
    Width = 130
    Height = 13
    Caption = 'Barva:'
  end
  object KListBoxBarva: TKListBox
    Left = 466
    Top = 228
    Width = 150
    Height = 45
    TabOrder = 14
    Items.Strings = (
      'červená'
      'zelená'
      'modrá')
  end
  object Label16: TLabel
    Left = 328
    Top = 286
    Width = 130
    Height = 13
    Caption = 'Velikost:'
  end
  object KComboBoxVelikost: TKComboBox
    Left = 466
    Top = 282
    Width = 150
    Height = 24
    TabOrder = 15
    Style = csDropDownList
    Items.Strings = (
      'S'
      'M'
      'L')
  end
end
