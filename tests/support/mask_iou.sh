# mask_iou A.png B.png: the intersection over union of two black-and-white
# ink masks of one size (white is ink), printed with three decimals. Sourced
# by the e2e scripts that compare where two pages have ink.
mask_iou() {
  local both either
  both=$(convert "$1" "$2" -compose Multiply -composite -format '%[fx:mean*w*h]' info:)
  either=$(convert "$1" "$2" -compose Lighten -composite -format '%[fx:mean*w*h]' info:)
  awk -v a="$both" -v b="$either" 'BEGIN { printf "%.3f", a / b }'
}
